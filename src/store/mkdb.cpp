// Builds a delivered database from SQL text at build time:
//   gavel-mkdb [--auction] OUT.mdb FILE.sql...
// The files run in order inside one transaction; --auction adds the view indexes.
#include "views.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    int i = 1;
    bool auction = false;
    // The flag is recognized only as the first argument, so it must come before the output path.
    if (i < argc && qstrcmp(argv[i], "--auction") == 0) {
        auction = true;
        ++i;
    }
    // At least the output path and one SQL file must remain; a usage error exits with 2, a failed
    // build with 1.
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: gavel-mkdb [--auction] OUT.mdb FILE.sql...\n");
        return 2;
    }
    const char* out = argv[i++];
    sqlite3* db = nullptr;
    if (sqlite3_open(out, &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", out, sqlite3_errmsg(db));
        return 1;
    }
    // Runs one whole script text, with all its statements, and prints SQLite's message under the
    // given label.
    auto exec = [&](const QByteArray& sql, const char* what) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", what, message ? message : "error");
            sqlite3_free(message);
            return false;
        }
        return true;
    };
    bool ok = exec("BEGIN", "begin");
    for (; ok && i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            ok = false;
            break;
        }
        ok = exec(f.readAll(), argv[i]);
    }
    // The index statements run only after every file has succeeded, inside the same transaction.
    if (ok && auction) {
        for (const QString& sql : views::IndexStatements())
            ok = ok && exec(sql.toUtf8(), "index");
    }
    ok = ok && exec("COMMIT", "commit");
    sqlite3_close(db);
    // A failed build leaves no output file behind, since the uncommitted transaction was rolled
    // back when the connection closed.
    if (!ok)
        std::remove(out);
    return ok ? 0 : 1;
}
