#include "views.h"

#include "germantext.h"

#include <QStringList>

namespace views {
namespace {

// The query texts are the historic ones, kept verbatim (including the missing blank
// before "Order"). Their order clause compares plain text; the program replaces it by
// the German order of OrderClause(), and keeps their filters as they stand.
#define GAVEL_ORDER "Order BY Mitgliedsname_K, Auktionsende DESC"
constexpr ViewDefinition kViews[] = {
    {1, "allauk", "alle Auktionen", "Alle Auktionen", "Ctrl+F1", "Select * from Einkauf " GAVEL_ORDER},
    {2, "erlauk", "erledigte Auktionen", "Erledigte Auktionen", "Ctrl+F2",
     "Select * from Einkauf Where erledigt like 'Ja'" GAVEL_ORDER},
    {3, "uneauk", "unerledigte Auktionen", "Offene Auktionen", "Ctrl+F3",
     "Select * from Einkauf Where erledigt like 'Nein'" GAVEL_ORDER},
    {4, "verauk", "alle Auktionen als Verkäufer", "Alle Auktionen Verkäufer", "Ctrl+F5",
     "Select * from Einkauf Where KoV like 'V'" GAVEL_ORDER},
    {5, "erlverauk", "erledigte Auktionen als Verkäufer", "Erledigte Auktionen Verkäufer", "Ctrl+F8",
     "Select * from Einkauf Where KoV like 'V' and erledigt like 'Ja'" GAVEL_ORDER},
    {6, "uneverauk", "unerledigte Auktionen als Verkäufer", "Offene Auktionen Verkäufer", "Ctrl+F9",
     "Select * from Einkauf Where KoV like 'V' and erledigt like 'Nein'" GAVEL_ORDER},
    {7, "kauauk", "alle Auktionen als Käufer", "Alle Auktionen Käufer", "Ctrl+F4",
     "Select * from Einkauf Where KoV like 'K'" GAVEL_ORDER},
    {8, "erlkauauk", "erledigte Auktionen als Käufer", "Erledigte Auktionen Käufer", "Ctrl+F6",
     "Select * from Einkauf Where KoV like 'K' and erledigt like 'Ja'" GAVEL_ORDER},
    {9, "unerkauauk", "unerledigte Auktionen als Käufer", "Offene Auktionen Käufer", "Ctrl+F7",
     "Select * from Einkauf Where KoV like 'K' and erledigt like 'Nein'" GAVEL_ORDER},
};
#undef GAVEL_ORDER

QString SortKey() { return germantext::SortKeySql(QStringLiteral("Mitgliedsname_K")); }

} // namespace

const ViewDefinition* Find(int view)
{
    if (view < kFirstView || view > kLastFixedView)
        return nullptr;
    return &kViews[view - 1];
}

QString OrderClause() { return QStringLiteral(" ORDER BY %1, Auktionsende DESC").arg(SortKey()); }

QString Sql(int view, const QString& selectList, const QString& searchTerm, QVariantList* binds)
{
    if (view == kSearchView) {
        // The term is matched anywhere in the four columns; "\" escapes wildcards typed by the user.
        const QString pattern = u'%' + germantext::EscapeLikeLiteral(searchTerm) + u'%';
        if (binds) {
            binds->clear();
            for (int i = 0; i < 4; ++i)
                binds->append(pattern);
        }
        return QStringLiteral("SELECT %1 FROM Einkauf WHERE Artikelnummer like ? ESCAPE '\\' or Artikel like ? "
                              "ESCAPE '\\' or Mitgliedsname_K like ? ESCAPE '\\' or Name_K like ? ESCAPE '\\' "
                              "ORDER BY ID")
            .arg(selectList);
    }
    const ViewDefinition* def = Find(view);
    if (!def)
        return QString();
    if (binds)
        binds->clear();
    // "Select * from Einkauf[ Where ...]Order BY ..." keeps its filter and gets the German order.
    QString sql = QString::fromUtf8(def->query);
    sql.truncate(sql.indexOf(QStringLiteral("Order BY")));
    sql.replace(0, qstrlen("Select *"), QStringLiteral("SELECT ") + selectList);
    return sql.trimmed() + OrderClause();
}

QStringList IndexStatements()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS EinkaufReihenfolge ON Einkauf(%1, Auktionsende DESC)")
                .arg(SortKey()),
            // The duplicate check of a capture looks item numbers up instead of reading the view.
            QStringLiteral("CREATE INDEX IF NOT EXISTS EinkaufArtikelnummer ON Einkauf(Artikelnummer)")};
}

} // namespace views
