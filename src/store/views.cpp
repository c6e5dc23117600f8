#include "views.h"

#include "germantext.h"

#include <QStringList>

namespace views {
namespace {

constexpr ViewDefinition kViews[] = {
    {1, "allauk", "alle Auktionen", "Alle Auktionen", "Ctrl+F1", ""},
    {2, "erlauk", "erledigte Auktionen", "Erledigte Auktionen", "Ctrl+F2", "erledigt like 'Ja'"},
    {3, "uneauk", "unerledigte Auktionen", "Offene Auktionen", "Ctrl+F3", "erledigt like 'Nein'"},
    {4, "verauk", "alle Auktionen als Verkäufer", "Alle Auktionen Verkäufer", "Ctrl+F5", "KoV like 'V'"},
    {5, "erlverauk", "erledigte Auktionen als Verkäufer", "Erledigte Auktionen Verkäufer", "Ctrl+F8",
     "KoV like 'V' and erledigt like 'Ja'"},
    {6, "uneverauk", "unerledigte Auktionen als Verkäufer", "Offene Auktionen Verkäufer", "Ctrl+F9",
     "KoV like 'V' and erledigt like 'Nein'"},
    {7, "kauauk", "alle Auktionen als Käufer", "Alle Auktionen Käufer", "Ctrl+F4", "KoV like 'K'"},
    {8, "erlkauauk", "erledigte Auktionen als Käufer", "Erledigte Auktionen Käufer", "Ctrl+F6",
     "KoV like 'K' and erledigt like 'Ja'"},
    {9, "unerkauauk", "unerledigte Auktionen als Käufer", "Offene Auktionen Käufer", "Ctrl+F7",
     "KoV like 'K' and erledigt like 'Nein'"},
};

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
    QString sql = QStringLiteral("SELECT %1 FROM Einkauf").arg(selectList);
    const QString filter = QString::fromUtf8(def->filter);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    return sql + OrderClause();
}

QStringList IndexStatements()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS EinkaufReihenfolge ON Einkauf(%1, Auktionsende DESC)")
                .arg(SortKey())};
}

} // namespace views
