#pragma once

#include <QString>
#include <QVariantList>

// The nine fixed views of the auction table and the keyword search (view 10).
// Every fixed view groups rows by the partner's member name in German order and,
// within one partner, puts the latest end of auction (as text) first.
namespace views {

constexpr int kFirstView = 1;
constexpr int kLastFixedView = 9;
constexpr int kSearchView = 10;

struct ViewDefinition {
    int number;
    const char* menuName;    // objectName of the menu entry
    const char* menuCaption; // caption of the menu entry
    const char* title;       // text of the view title label
    const char* shortcut;    // key sequence of the menu entry
    const char* query;       // the view's query as the program has always stated it
};

/** The definition of fixed view 1..9, or nullptr. */
const ViewDefinition* Find(int view);

/** The order of every fixed view, as SQL. Uses the expression index of the sort key. */
QString OrderClause();

/**
 * The SQL of a view with the given select list ("ID" for the keyset, "*" for whole rows).
 * For view 10 the term is bound as a parameter (binds receives it four times), so
 * apostrophes cannot change the query and "%" and "_" are searched for literally;
 * an empty term matches every row. Rows of the search come in their stored order.
 * Returns an empty text for a view number outside 1..10.
 */
QString Sql(int view, const QString& selectList, const QString& searchTerm, QVariantList* binds);

/** The statements that create the indexes the views and the duplicate check need (idempotent). */
QStringList IndexStatements();

} // namespace views
