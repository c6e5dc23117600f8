/*
 * Opens the auction and keyword SQLite files as named Qt connections and keeps the auction
 * recordset of the current view filled. OpenSqlite checks that the file exists, opens it, installs
 * the German like() and a busy timeout on the raw handle, and probes sqlite_master.
 * OpenAuctionDatabase adds a column-count check on Einkauf, the indexes and a first LoadView, and
 * it undoes the opening if any step fails. Each store instance gets its own numbered connection
 * names. LoadView needs the auction database to be open first and reports problems only through
 * lastViewError_.
 */
#include "auctionstore.h"

#include "appconfig.h"
#include "germantext.h"
#include "views.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

namespace store {

bool OpenSqlite(const QString& connection, const QString& path, QString* error)
{
    // SQLite would create a missing file on open, so a wrong path is rejected here instead of
    // producing an empty database.
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(path);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    const QVariant handle = db.driver()->handle();
    // The type-name check makes sure the cast is applied only to an SQLite handle. The like()
    // replacement holds for this connection alone, and the 2000 ms busy timeout lets a statement
    // wait up to two seconds on a locked file before it fails.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
        if (raw) {
            germantext::RegisterLike(raw);
            sqlite3_busy_timeout(raw, 2000);
        }
    }
    // A file that is not a database fails here rather than on the first view.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        if (error)
            *error = probe.lastError().text();
        // The connection is closed but stays registered under its name; the callers remove it.
        db.close();
        return false;
    }
    return true;
}

QString MissingAuctionDbMessage()
{
    return QStringLiteral("Ebay Datenbank nicht vorhanden oder defekt!\r\n"
                          "Bitte stellen Sie diese aus der Sicherung wieder her!");
}

QString MissingKeywordDbMessage()
{
    return QStringLiteral("PHL Datenbank nicht vorhanden oder defekt!\r\n"
                          "Bitte stellen Sie diese aus der Sicherung wieder her!");
}

void EnsureAuctionIndexes(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Each statement's result is ignored.
    for (const QString& sql : views::IndexStatements())
        q.exec(sql); // a read-only file simply stays without the index
}

} // namespace store

namespace {
// Numbers the stores, so the first store uses "gavel_auction_1" and "gavel_keyword_1", the second
// uses "_2", and so on.
int g_instance = 0;

void CloseConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        // This handle lives in its own block so it is destroyed before removeDatabase; Qt warns
        // when a connection is removed while a QSqlDatabase still refers to it.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

AuctionStore::AuctionStore(QObject* parent) : QObject(parent)
{
    const int n = ++g_instance;
    auctionConnection_ = QStringLiteral("gavel_auction_%1").arg(n);
    keywordConnection_ = QStringLiteral("gavel_keyword_%1").arg(n);
}

AuctionStore::~AuctionStore()
{
    CloseAuctionDatabase();
    CloseKeywordDatabase();
}

QString AuctionStore::DatabaseErrorMessage()
{
    // The text names the vendor page's host. When the setting yields no host, the raw setting is
    // used instead.
    const QString vendor = QUrl(appconfig::VendorWebPage()).host();
    return QStringLiteral("Fehler bei der Datenbankanbindung\r\n"
                          "Datenbank wurde entweder mit Access geöffnet oder entfernt!\r\n"
                          "Falls keines dieser Möglichkeiten in Frage kommt ist wahrscheinlich \r\n"
                          "kein passender Datenbank-Treiber installiert. Bitte downloaden Sie sich die MDAC_TYP.exe bei ") +
           (vendor.isEmpty() ? appconfig::VendorWebPage() : vendor) + QStringLiteral(" und installieren diese.");
}

QSqlDatabase AuctionStore::AuctionDatabase() const { return QSqlDatabase::database(auctionConnection_, false); }
QSqlDatabase AuctionStore::KeywordDatabase() const { return QSqlDatabase::database(keywordConnection_, false); }

bool AuctionStore::OpenAuctionDatabase(const QString& path, QString* error)
{
    // Any earlier connection under this name is closed and removed first, so reopening replaces
    // it.
    CloseAuctionDatabase();
    if (!store::OpenSqlite(auctionConnection_, path, error)) {
        QSqlDatabase::removeDatabase(auctionConnection_);
        return false;
    }
    QSqlDatabase db = AuctionDatabase();
    const QSqlRecord columns = db.record(QStringLiteral("Einkauf"));
    // record() returns an empty record for a missing table, so a count of 0 also fails here. Only
    // the count of 23 is checked, not the column names.
    if (columns.count() != AuctionColumnCount) {
        if (error)
            *error = QStringLiteral("Die Tabelle Einkauf fehlt oder hat nicht 23 Spalten.");
        db.close();
        QSqlDatabase::removeDatabase(auctionConnection_);
        return false;
    }
    store::EnsureAuctionIndexes(db);
    // The flag must be set before LoadView, which refuses to run without it. A view that fails to
    // load undoes the whole opening.
    auctionOpen_ = true;
    LoadView();
    if (!lastViewError_.isEmpty()) {
        if (error)
            *error = lastViewError_;
        CloseAuctionDatabase();
        return false;
    }
    return true;
}

bool AuctionStore::OpenKeywordDatabase(const QString& path, QString* error)
{
    CloseKeywordDatabase();
    if (!store::OpenSqlite(keywordConnection_, path, error)) {
        QSqlDatabase::removeDatabase(keywordConnection_);
        return false;
    }
    // The flag is set before the query, so a failed ListePLZ read leaves the connection open and
    // flagged, with keywords_ empty. keywords_ was cleared by CloseKeywordDatabase, so reopening
    // does not double the rows.
    keywordOpen_ = true;
    QSqlQuery q(KeywordDatabase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select * from ListePLZ"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // The columns are read by position: the first holds the keyword text and the second its field
    // number.
    while (q.next())
        keywords_.append({q.value(0).toString(), q.value(1).toInt()});
    return true;
}

bool AuctionStore::LoadUrlList(QString* error)
{
    // The list is emptied first, so any failure leaves it empty and never stale.
    urls_.clear();
    if (!keywordOpen_) {
        if (error)
            *error = QStringLiteral("Die Schlüsselwort-Datenbank ist nicht geöffnet.");
        return false;
    }
    QSqlQuery q(KeywordDatabase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select * from ListeURL"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        urls_.append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

void AuctionStore::LoadView()
{
    lastViewError_.clear();
    // The recordset is closed first, so on every early return it stays closed. An empty SQL string
    // returns with no error text and no viewLoaded.
    recordset_.Close();
    if (!auctionOpen_) {
        lastViewError_ = QStringLiteral("Die Auktionsdatenbank ist nicht geöffnet.");
        return;
    }
    QVariantList binds;
    const QString sql = views::Sql(currentView_, QStringLiteral("ID"), SearchTerm(), &binds);
    if (sql.isEmpty())
        return; // a view number outside 1..10 opens nothing
    if (!recordset_.Open(AuctionDatabase(), sql, binds, &lastViewError_))
        return;
    // This signal fires only after the recordset opened successfully.
    emit viewLoaded(recordset_.RecordCount());
}

void AuctionStore::CloseAuctionDatabase()
{
    // The recordset is closed before its connection is removed.
    recordset_.Close();
    CloseConnection(auctionConnection_);
    auctionOpen_ = false;
}

void AuctionStore::CloseKeywordDatabase()
{
    keywords_.clear();
    urls_.clear();
    CloseConnection(keywordConnection_);
    keywordOpen_ = false;
}
