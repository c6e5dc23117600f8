#pragma once

#include <QString>

struct sqlite3;

// Text comparison as a German user expects it: letter case is ignored for umlauts
// as for ASCII, and in sorting umlauts go with their base letter ("Özdemir" among
// the O). Nothing here is stored in a database schema, so every file stays a plain
// SQLite file that the sqlite3 tool reads and writes.
namespace germantext {

/**
 * Replaces SQLite's like() on this connection by one that folds case for every
 * letter, not only ASCII. Wildcards and ESCAPE work as usual.
 */
bool RegisterLike(sqlite3* db);

/**
 * The sort key of a text column as an SQL expression of built-in functions only:
 * umlauts and ß replaced by their base letters, then lower case. An index on this
 * expression lets the views come out in German order without sorting.
 */
QString SortKeySql(const QString& quotedColumn);

/** Escapes "%", "_" and the escape character so that a search term matches literally. */
QString EscapeLikeLiteral(const QString& term, QChar escape = u'\\');

} // namespace germantext
