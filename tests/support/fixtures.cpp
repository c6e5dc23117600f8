/*
 * Prepares and inspects the on-disk data folder for tests. MakeDataFolder points paths at fresh
 * data and config folders and has the program create the data folder from this build's defaults.
 * Auction builds a complete row as a map from column name to value. InsertAuctions and Query each
 * open a short-lived SQLite connection of their own to ebay.mdb through WithDb, and they find the
 * file through paths::DataFile, so MakeDataFolder must run first.
 */
#include "fixtures.h"

#include "auctionrecord.h"
#include "paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace fixtures {

QString DefaultsDir() { return QStringLiteral(GAVELBOOK_TEST_DEFAULTS); }

void MakeDataFolder(const QTemporaryDir& dir)
{
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    // Set before paths::Initialise and EnsureDataDir so that both see this build's defaults
    // folder.
    qputenv("GAVELBOOK_DEFAULTS", DefaultsDir().toUtf8());
    paths::Initialise(data, config);
    QDir().mkpath(config);
    // The data folder must not exist yet, so the ebay.mdb checked below was made by EnsureDataDir
    // and was not left over.
    QVERIFY(!QFileInfo::exists(data));
    QVERIFY(paths::EnsureDataDir());
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/ebay.mdb")));
}

QVariantMap Auction(const QVariantMap& overrides)
{
    QVariantMap row{
        {QStringLiteral("Artikelnummer"), QStringLiteral("1000")},
        {QStringLiteral("Artikel"), QStringLiteral("Artikel")},
        {QStringLiteral("Auktionsende"), QStringLiteral("01.01.2026 10:00:00 MEZ")},
        {QStringLiteral("Kaufpreis"), QStringLiteral("10,00")},
        {QStringLiteral("Versandkosten"), QStringLiteral("4,00")},
        {QStringLiteral("Mitgliedsname_Eigen"), QStringLiteral("-")},
        {QStringLiteral("Anrede_K"), QStringLiteral("Neutral")},
        {QStringLiteral("Mitgliedsname_K"), QStringLiteral("partner")},
        {QStringLiteral("EMail_K"), QStringLiteral("partner@example.de")},
        {QStringLiteral("Name_K"), QStringLiteral("Peter Partner")},
        {QStringLiteral("Strasse_K"), QStringLiteral("Hauptstr. 1")},
        {QStringLiteral("Ort_K"), QStringLiteral("12345 Stadt")},
        {QStringLiteral("kontaktiert"), QStringLiteral("Nein")},
        {QStringLiteral("Antwort bekommen"), QStringLiteral("Nein")},
        {QStringLiteral("erhalten"), QStringLiteral("Nein")},
        {QStringLiteral("bezahlt"), QStringLiteral("Nein")},
        {QStringLiteral("Bewertung abgegeben"), QStringLiteral("Nein")},
        {QStringLiteral("erledigt"), QStringLiteral("Nein")},
        {QStringLiteral("KoV"), QStringLiteral("V")},
        {QStringLiteral("Bemerkungen"), QStringLiteral("-----")},
        {QStringLiteral("Bewertung erhalten"), QStringLiteral("Nein")},
    };
    // insert replaces a default that has the same key and adds any column the defaults lack; for
    // example, Artikelnummer "7" replaces "1000".
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

namespace {
template <typename Fn> void WithDb(Fn fn)
{
    const QString name = QStringLiteral("fixture");
    {
        // A named connection of its own, so the fixture never shares the store's connection or its
        // transactions.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(paths::DataFile(QStringLiteral("ebay.mdb")));
        // If the open fails, QVERIFY returns from WithDb and fn never runs.
        QVERIFY(db.open());
        fn(db);
        db.close();
    }
    // Runs only after db has gone out of scope, because Qt warns when a connection that is still
    // referenced gets removed.
    QSqlDatabase::removeDatabase(name);
}
} // namespace

void InsertAuctions(const QList<QVariantMap>& rows)
{
    WithDb([&](QSqlDatabase& db) {
        db.transaction();
        for (const QVariantMap& row : rows) {
            QStringList cols, marks;
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                // Column names are quoted because several contain spaces, such as Antwort
                // bekommen.
                cols << u'"' + it.key() + u'"';
                marks << QStringLiteral("?");
            }
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO Einkauf (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u',')));
            // QVariantMap iterates in sorted key order both times, so each bound value lines up
            // with its column.
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                q.addBindValue(it.value());
            // A failing row is only logged; the loop goes on and the transaction is still
            // committed.
            if (!q.exec())
                qWarning() << q.lastError().text();
        }
        db.commit();
    });
}

QStringList Query(const QString& sql)
{
    QStringList out;
    WithDb([&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // A failed statement is only logged and yields an empty list.
        if (!q.exec(sql))
            qWarning() << q.lastError().text();
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("<NULL>") : q.value(0).toString());
    });
    return out;
}

} // namespace fixtures
