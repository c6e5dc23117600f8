#include "commandline.h"

#include "auctionrecord.h"
#include "germantext.h"
#include "paths.h"
#include "views.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <vector>
#include <sqlite3.h>
#include <string>

namespace cli {
namespace {

const char kMissingAuctionDb[] = "Ebay Datenbank nicht vorhanden oder defekt!\n"
                                 "Bitte stellen Sie diese aus der Sicherung wieder her!";

void Error(const QString& text)
{
    QTextStream err(stderr);
    err << text << Qt::endl;
}

// Output is gathered in a large buffer and written in big pieces: printing a
// million rows is then bound by the database, not by the terminal calls.
class Out {
public:
    Out() { buffer_.reserve(kFlush + 4096); }
    ~Out() { Flush(); }
    void Append(const char* p, size_t n)
    {
        buffer_.append(p, n);
        if (buffer_.size() >= kFlush)
            Flush();
    }
    void Append(char c) { buffer_.push_back(c); }
    void Flush()
    {
        if (!buffer_.empty())
            std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        buffer_.clear();
    }

private:
    static constexpr size_t kFlush = 1 << 20;
    std::string buffer_;
};

// A text field of the tab-separated form: tabs and line breaks inside a value would
// split the record, so they become blanks.
void AppendPlain(Out& out, const unsigned char* text, int n)
{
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
    int view = 1;
    QString term;
    bool search = false;
    bool json = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("--json")) {
            json = true;
        } else if ((a == QStringLiteral("--view") || a == QStringLiteral("--search")) && i + 1 < args.size()) {
            if (a == QStringLiteral("--view")) {
                bool ok = false;
                view = args.at(++i).toInt(&ok);
                if (!ok || !views::Find(view)) {
                    Error(QStringLiteral("Ungültige Ansicht \"%1\": erlaubt sind 1 bis 9.").arg(args.at(i)));
                    return 2;
                }
            } else {
                search = true;
                term = args.at(++i);
            }
        } else {
            Error(QStringLiteral("Unbekannte Angabe \"%1\".\nAufruf: gavelbook list [--view N | --search BEGRIFF] [--json]").arg(a));
            return 2;
        }
    }
    if (search)
        view = views::kSearchView;

    const QString path = paths::DataFile(QStringLiteral("ebay.mdb"));
    if (!paths::FileExists(path)) {
        Error(QString::fromUtf8(kMissingAuctionDb));
        return 1;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Error(QString::fromUtf8(kMissingAuctionDb));
        return 1;
    }
    germantext::RegisterLike(db);
    QVariantList binds;
    const QByteArray sql = views::Sql(view, QStringLiteral("*"), term, &binds).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK ||
        sqlite3_column_count(stmt) != AuctionColumnCount) {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        Error(QString::fromUtf8(kMissingAuctionDb));
        return 1;
    }
    std::vector<QByteArray> bound;
    for (int i = 0; i < binds.size(); ++i) {
        bound.push_back(binds.at(i).toString().toUtf8());
        sqlite3_bind_text(stmt, i + 1, bound.back().constData(), int(bound.back().size()), SQLITE_TRANSIENT);
    }

    Out out;
    if (!json) {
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
            if (type == SQLITE_NULL)
                continue;
            if (c == ColSofortkauf)
                out.Append(IsTrue(stmt, c) ? '1' : '0');
            else
                AppendPlain(out, sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
        }
        out.Append(json ? '}' : '\n');
    }
    if (json)
        out.Append(first ? "]\n" : "\n]\n", first ? 2 : 3);
    out.Flush();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_DONE) {
        Error(QString::fromUtf8(kMissingAuctionDb));
        return 1;
    }
    return 0;
}

} // namespace

bool IsSubcommand(const QString& word) { return word == QStringLiteral("list"); }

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
        "Optionen:\n"
        "  --data-dir ORDNER    Datenordner (sonst GAVELBOOK_HOME oder ~/.local/share/Gavelbook)\n"
        "  --config-dir ORDNER  Einstellungsordner (sonst ~/.config/Gavelbook)\n"
        "  --help               Diese Hilfe\n"
        "  --version            Die Versionsnummer\n");
}

int Run(const QString& command, const QStringList& args)
{
    QString error;
    if (!paths::EnsureDataDir(&error)) {
        Error(error);
        return 1;
    }
    if (command == QStringLiteral("list"))
        return List(args);
    Error(QStringLiteral("Unbekannter Befehl \"%1\".").arg(command));
    return 2;
}

} // namespace cli
