/*
 * Implements the list and capture subcommands, which run without a window. Run makes sure the data
 * folder exists and then dispatches by name. List opens ebay.mdb read-only through SQLite
 * directly, runs the view's statement from views::Sql and streams each row as tab-separated text
 * or JSON through the buffered Out writer. Capture opens both databases through AuctionStore,
 * passes each file's decoded text to a CaptureSession and prints every stored record, answering
 * duplicate questions as --duplicates says. Exit codes are 0 on success, 1 on database or file
 * trouble and 2 on wrong arguments.
 */
#include "commandline.h"

#include "auctionrecord.h"
#include "auctionstore.h"
#include "capturesession.h"
#include "germantext.h"
#include "sendersettings.h"
#include "textfile.h"
#include "paths.h"
#include "views.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <vector>
#include <sqlite3.h>
#include <string>

namespace cli {
namespace {

// The window's messages, with the terminal's line ends.
QString OnTerminal(const QString& message) { return QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Missing-database messages of the window, with CRLF turned into LF for the terminal.
QString MissingAuctionDb() { return OnTerminal(store::MissingAuctionDbMessage()); }
QString MissingKeywordDb() { return OnTerminal(store::MissingKeywordDbMessage()); }

// Writes the text plus a line end to standard error; Qt::endl flushes the stream.
void Error(const QString& text)
{
    QTextStream err(stderr);
    err << text << Qt::endl;
}

// Output is gathered in a large buffer and written in big pieces: printing a
// million rows is then bound by the database, not by the terminal calls.
class Out {
public:
    // Reserving a little more than the flush threshold usually lets the buffer reach it without
    // reallocating.
    Out() { buffer_.reserve(kFlush + 4096); }
    // Whatever is left below the threshold is written when the writer goes out of scope.
    ~Out() { Flush(); }
    void Append(const char* p, size_t n)
    {
        buffer_.append(p, n);
        if (buffer_.size() >= kFlush)
            Flush();
    }
    // Single characters skip the threshold check; the next block append flushes if needed.
    void Append(char c) { buffer_.push_back(c); }
    void Flush()
    {
        if (!buffer_.empty())
            std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    // Flush threshold of 1 MiB.
    static constexpr size_t kFlush = 1 << 20;
    std::string buffer_;
};

// A text field of the tab-separated form: tabs and line breaks inside a value would
// split the record, so they become blanks.
void AppendPlain(Out& out, const unsigned char* text, int n)
{
    // Copies each run between separators in one append and writes a blank for every separator,
    // e.g. "a\tb\r\nc" becomes "a b  c". With n = 0 only an empty append happens.
    const unsigned char* start = text;
    for (int i = 0; i < n; ++i) {
        if (text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            out.Append(reinterpret_cast<const char*>(start), size_t(text + i - start));
            out.Append(' ');
            start = text + i + 1;
        }
    }
    out.Append(reinterpret_cast<const char*>(start), size_t(text + n - start));
}

// Writes a quoted JSON string. Bytes from 0x80 upward are copied as they are, so UTF-8 text passes
// through unchanged.
void AppendJsonString(Out& out, const unsigned char* text, int n)
{
    out.Append('"');
    for (int i = 0; i < n; ++i) {
        const unsigned char c = text[i];
        switch (c) {
        case '"':
            out.Append("\\\"", 2);
            break;
        case '\\':
            out.Append("\\\\", 2);
            break;
        case '\n':
            out.Append("\\n", 2);
            break;
        case '\r':
            out.Append("\\r", 2);
            break;
        case '\t':
            out.Append("\\t", 2);
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out.Append(buf, 6);
            } else {
                out.Append(char(c));
            }
        }
    }
    out.Append('"');
}

// Flag columns may hold text or numbers. Text counts as true when it is 1, -1, true, ja or yes in
// any case; other types go through SQLite's integer conversion, where nonzero is true.
bool IsTrue(sqlite3_stmt* stmt, int col)
{
    if (sqlite3_column_type(stmt, col) == SQLITE_TEXT) {
        const QByteArray t = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))).toLower();
        return t == "1" || t == "-1" || t == "true" || t == "ja" || t == "yes";
    }
    return sqlite3_column_int64(stmt, col) != 0;
}

int List(const QStringList& args)
{
    // View 1 unless --view or --search chooses otherwise.
    int view = 1;
    QString term;
    bool search = false;
    bool json = false;
    const QString usage = QStringLiteral("Aufruf: gavelbook list [--view N | --search BEGRIFF] [--json]");
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("--json")) {
            json = true;
        } else if ((a == QStringLiteral("--view") || a == QStringLiteral("--search")) && i + 1 == args.size()) {
            Error((a == QStringLiteral("--view") ? QStringLiteral("Zu --view fehlt die Nummer der Ansicht.\n")
                                                 : QStringLiteral("Zu --search fehlt der Suchbegriff.\n")) +
                  usage);
            return 2;
        } else if ((a == QStringLiteral("--view") || a == QStringLiteral("--search")) && i + 1 < args.size()) {
            if (a == QStringLiteral("--view")) {
                bool ok = false;
                view = args.at(++i).toInt(&ok);
                // A value that does not parse as a number, or is not a known view, is a usage
                // error.
                if (!ok || !views::Find(view)) {
                    Error(QStringLiteral("Ungültige Ansicht \"%1\": erlaubt sind 1 bis 9.").arg(args.at(i)));
                    return 2;
                }
            } else {
                search = true;
                term = args.at(++i);
            }
        } else {
            Error(QStringLiteral("Unbekannte Angabe \"%1\".\n").arg(a) + usage);
            return 2;
        }
    }
    // --search wins over --view, whatever their order.
    if (search)
        view = views::kSearchView;

    const QString path = paths::DataFile(QStringLiteral("ebay.mdb"));
    if (!paths::FileExists(path)) {
        Error(MissingAuctionDb());
        return 1;
    }
    sqlite3* db = nullptr;
    // On failure SQLite may still hand back a handle, so it is closed before the message.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Error(MissingAuctionDb());
        return 1;
    }
    germantext::RegisterLike(db);
    QVariantList binds;
    const QByteArray sql = views::Sql(view, QStringLiteral("*"), term, &binds).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // A statement that fails to prepare, or yields a column count other than AuctionColumnCount,
    // is reported like a missing database, since the per-column code below indexes by that count.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK ||
        sqlite3_column_count(stmt) != AuctionColumnCount) {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        Error(MissingAuctionDb());
        return 1;
    }
    std::vector<QByteArray> bound;
    for (int i = 0; i < binds.size(); ++i) {
        bound.push_back(binds.at(i).toString().toUtf8());
        // Bind values are passed as UTF-8 text in the order views::Sql listed them.
        sqlite3_bind_text(stmt, i + 1, bound.back().constData(), int(bound.back().size()), SQLITE_TRANSIENT);
    }

    Out out;
    if (!json) {
        // Header line: the column names separated by tabs.
        for (int c = 0; c < AuctionColumnCount; ++c) {
            if (c)
                out.Append('\t');
            out.Append(kAuctionColumnNames[c], std::strlen(kAuctionColumnNames[c]));
        }
        out.Append('\n');
    } else {
        out.Append('[');
    }
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (json) {
            // Each object but the first is preceded by a comma, and every one starts on its own
            // line.
            out.Append(first ? "\n{" : ",\n{", first ? 2 : 3);
            first = false;
        }
        for (int c = 0; c < AuctionColumnCount; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            if (json) {
                if (c)
                    out.Append(',');
                out.Append('"');
                out.Append(kAuctionColumnNames[c], std::strlen(kAuctionColumnNames[c]));
                out.Append("\":", 2);
                // NULL becomes null, Sofortkauf a JSON boolean, ID is written without quotes, and
                // every other column becomes a quoted string.
                if (type == SQLITE_NULL)
                    out.Append("null", 4);
                else if (c == ColSofortkauf)
                    IsTrue(stmt, c) ? out.Append("true", 4) : out.Append("false", 5);
                else if (c == ColID)
                    AppendPlain(out, sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
                else
                    AppendJsonString(out, sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
                continue;
            }
            if (c)
                out.Append('\t');
            // A NULL leaves an empty field between its tabs.
            if (type == SQLITE_NULL)
                continue;
            // Sofortkauf is normalised to 1 or 0, whatever form is stored.
            if (c == ColSofortkauf)
                out.Append(IsTrue(stmt, c) ? '1' : '0');
            else
                AppendPlain(out, sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
        }
        out.Append(json ? '}' : '\n');
    }
    if (json)
        out.Append(first ? "]\n" : "\n]\n", first ? 2 : 3);
    // Flushed before the statement is finalised, so rows read before a step error still reach
    // standard output.
    out.Flush();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Any step result other than SQLITE_DONE ends the listing with exit code 1, after the rows
    // read so far were printed.
    if (rc != SQLITE_DONE) {
        Error(MissingAuctionDb());
        return 1;
    }
    return 0;
}

// One stored record as a line of the list form: all columns, tab-separated.
QString RecordLine(AuctionStore& store, qint64 id)
{
    // Reads the stored row back by ID and formats it like a tab-separated row of list; if the row
    // cannot be read, only the ID is printed.
    QSqlQuery q(store.AuctionDatabase());
    q.prepare(QStringLiteral("SELECT * FROM Einkauf WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString::number(id);
    QStringList fields;
    for (int c = 0; c < AuctionColumnCount; ++c) {
        if (q.isNull(c))
            fields << QString();
        else if (c == ColSofortkauf)
            fields << (q.value(c).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            fields << q.value(c).toString().replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    }
    return fields.join(u'\t');
}

// The terminal answers the duplicate question; without one the answer is No.
bool AskOnTerminal(const QString& source, const QString& itemNumber)
{
    QTextStream err(stderr);
    QFile tty(QStringLiteral("/dev/tty"));
    // The question goes to /dev/tty rather than standard input, because standard input may carry
    // the notification text when the source is "-".
    if (!tty.open(QIODevice::ReadWrite)) {
        err << source << QStringLiteral(": Artikelnummer %1: ").arg(itemNumber)
            << CaptureStore::DuplicateQuestion() << QStringLiteral(" Kein Terminal für die Antwort: Nein.") << Qt::endl;
        // Without a terminal the question is shown on standard error and answered No.
        return false;
    }
    QTextStream io(&tty);
    io << source << QStringLiteral(": Artikelnummer %1: ").arg(itemNumber) << CaptureStore::DuplicateQuestion()
       << QStringLiteral(" [j/N] ") << Qt::flush;
    // An empty answer, or anything other than j, ja, y or yes in any case, means No.
    const QString answer = io.readLine().trimmed().toLower();
    return answer == QStringLiteral("j") || answer == QStringLiteral("ja") || answer == QStringLiteral("y") ||
           answer == QStringLiteral("yes");
}

int Capture(const QStringList& args)
{
    const QString usage = QStringLiteral("Aufruf: gavelbook capture [--duplicates ask|skip|store] DATEI...|-");
    // ask is the default duplicate mode.
    QString mode = QStringLiteral("ask");
    QStringList sources;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("--duplicates") && i + 1 == args.size()) {
            Error(QStringLiteral("Zu --duplicates fehlt die Angabe ask, skip oder store.\n") + usage);
            return 2;
        }
        if (a == QStringLiteral("--duplicates")) {
            mode = args.at(++i);
            if (mode != QStringLiteral("ask") && mode != QStringLiteral("skip") && mode != QStringLiteral("store")) {
                Error(QStringLiteral("Ungültige Angabe \"%1\" zu --duplicates: erlaubt sind ask, skip und store.").arg(mode));
                return 2;
            }
        } else if (a.startsWith(u'-') && a != QStringLiteral("-")) {
            Error(QStringLiteral("Unbekannte Angabe \"%1\".\n").arg(a) + usage);
            return 2;
        } else {
            sources << a;
        }
    }
    if (sources.isEmpty()) {
        Error(QStringLiteral("Es fehlt die Datei mit dem Text der Benachrichtigung.\n") + usage);
        return 2;
    }

    const QString auctionPath = paths::DataFile(QStringLiteral("ebay.mdb"));
    const QString keywordPath = paths::DataFile(QStringLiteral("PlatzhalterListe.mdb"));
    // Both files are checked before opening, so each gets its own missing-file message.
    if (!paths::FileExists(auctionPath)) {
        Error(MissingAuctionDb());
        return 1;
    }
    if (!paths::FileExists(keywordPath)) {
        Error(MissingKeywordDb());
        return 1;
    }
    AuctionStore store;
    store.SetCurrentView(1);
    QString error;
    if (!store.OpenAuctionDatabase(auctionPath, &error)) {
        Error(MissingAuctionDb() + u'\n' + error);
        return 1;
    }
    if (!store.OpenKeywordDatabase(keywordPath, &error)) {
        Error(MissingKeywordDb() + u'\n' + error);
        return 1;
    }
    SenderSettings own;
    sendersettings::LoadForReading(&own);

    CaptureSession session(store, own);
    session.Store().SetClearsClipboard(false);
    QString current;
    QString duplicate;
    // The callback keeps the item number for the refusal message below. store and skip answer
    // without asking; ask prompts with the name of the current source.
    session.Store().SetDuplicateAnswer([&](const QString& itemNumber) {
        duplicate = itemNumber;
        if (mode == QStringLiteral("store"))
            return true;
        if (mode == QStringLiteral("skip"))
            return false;
        return AskOnTerminal(current, itemNumber);
    });

    QTextStream out(stdout);
    int rc = 0;
    for (const QString& source : sources) {
        // Label for messages: the file name, or a German phrase for standard input when the source
        // is "-".
        current = source == QStringLiteral("-") ? QStringLiteral("(Standardeingabe)") : source;
        QByteArray bytes;
        QFile file;
        // The comma operator sets the file name and then opens it, so both branches yield the open
        // result.
        const bool opened = source == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                          : (file.setFileName(source), file.open(QIODevice::ReadOnly));
        if (!opened) {
            Error(QStringLiteral("%1: Die Datei kann nicht gelesen werden.").arg(current));
            rc = 1;
            continue;
        }
        bytes = file.readAll();
        const QString text = textfile::Decode(bytes);
        // Like an empty clipboard in the window: a file without text gives no row of placeholders.
        if (text.trimmed().isEmpty()) {
            Error(QStringLiteral("%1: Die Datei enthält keinen Text; Datenaufnahme nicht möglich!").arg(current));
            rc = 1;
            continue;
        }
        qint64 id = -1;
        // Each source is captured on its own; a failure sets exit code 1, but the remaining
        // sources still run.
        switch (session.CaptureText(text, &error, &id)) {
        case CaptureSession::Outcome::Stored:
            out << RecordLine(store, id) << Qt::endl;
            break;
        // A refused duplicate is reported but does not change the exit code.
        case CaptureSession::Outcome::Refused:
            Error(QStringLiteral("%1: Artikelnummer %2 wurde bereits aufgenommen; %3.")
                      .arg(current, duplicate,
                           mode == QStringLiteral("skip") ? QStringLiteral("übersprungen")
                                                         : QStringLiteral("nicht gespeichert")));
            break;
        default:
            Error(current + QStringLiteral(": ") + OnTerminal(CaptureStore::StoreFailedMessage(error)));
            rc = 1;
        }
    }
    // 1 if any source could not be read, was empty or failed to store, otherwise 0.
    return rc;
}

} // namespace

bool IsSubcommand(const QString& word) { return word == QStringLiteral("list") || word == QStringLiteral("capture"); }

QString HelpText()
{
    return QStringLiteral(
        "Aufruf: gavelbook [--data-dir ORDNER] [--config-dir ORDNER] [BEFEHL ...]\n"
        "\n"
        "Ohne Befehl öffnet Gavelbook das Hauptfenster.\n"
        "\n"
        "Befehle:\n"
        "  list [--view N | --search BEGRIFF] [--json]\n"
        "      Gibt die Auktionen einer Ansicht (1 bis 9, Vorgabe 1) oder einer Suche aus:\n"
        "      eine Kopfzeile und je Auktion eine Zeile mit allen 23 Spalten, durch Tabulatoren getrennt.\n"
        "\n"
        "  capture [--duplicates ask|skip|store] DATEI...|-\n"
        "      Nimmt je Datei (\"-\": die Standardeingabe) den Text einer eBay-Benachrichtigung auf und\n"
        "      gibt jede gespeicherte Auktion als Zeile aus. Eine schon vorhandene Artikelnummer wird\n"
        "      erfragt (ask, Vorgabe), übersprungen (skip) oder trotzdem gespeichert (store).\n"
        "\n"
        "Optionen:\n"
        "  --data-dir ORDNER    Datenordner (sonst GAVELBOOK_HOME oder ~/.local/share/Gavelbook)\n"
        "  --config-dir ORDNER  Einstellungsordner (sonst ~/.config/Gavelbook)\n"
        "  --help               Diese Hilfe\n"
        "  --version            Die Versionsnummer\n");
}

// The data folder is ensured before either command runs; a failure stops with exit code 1.
int Run(const QString& command, const QStringList& args)
{
    QString error;
    if (!paths::EnsureDataDir(&error)) {
        Error(error);
        return 1;
    }
    if (command == QStringLiteral("list"))
        return List(args);
    if (command == QStringLiteral("capture"))
        return Capture(args);
    // Names that IsSubcommand does not accept give exit code 2.
    Error(QStringLiteral("Unbekannter Befehl \"%1\".").arg(command));
    return 2;
}

} // namespace cli
