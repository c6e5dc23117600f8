// Times what the main window does to show a view: open ebay.mdb, run the view's
// query into the keyset and read the rows a grid paints first.
//   gavel-bench-views EBAY.mdb VIEW [SEARCHTERM] [REPEATS]
// Prints the best time in milliseconds and the row count.
#include "auctionstore.h"
#include "views.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --print-sql VIEW [TERM]: the statement the program runs, with the term as a literal,
    // so that the sqlite3 tool can run the same query.
    if (argc >= 3 && qstrcmp(argv[1], "--print-sql") == 0) {
        QVariantList binds;
        QString sql = views::Sql(std::atoi(argv[2]), QStringLiteral("*"), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(), &binds);
        for (const QVariant& b : binds) {
            const qsizetype at = sql.indexOf(u'?');
            sql.replace(at, 1, u'\'' + b.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
        }
        std::printf("%s;\n", sql.toUtf8().constData());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: gavel-bench-views EBAY.mdb VIEW [TERM] [REPEATS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int view = std::atoi(argv[2]);
    const QString term = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const int repeats = argc > 4 ? std::atoi(argv[4]) : 3;
    qint64 best = -1;
    int rows = 0;
    for (int i = 0; i < repeats; ++i) {
        AuctionStore store;
        store.SetSearchTermSource([term] { return term; });
        QElapsedTimer timer;
        timer.start();
        store.SetCurrentView(1);
        if (!store.OpenAuctionDatabase(path))
            return 1;
        if (view != 1) {
            store.SetCurrentView(view);
            store.LoadView();
        }
        // The first screen of the grid: forty rows, three columns.
        AuctionRecordset& rs = store.Recordset();
        for (int r = 0; r < qMin(40, rs.RecordCount()); ++r)
            for (int c : {ColAuktionsende, ColArtikelnummer, ColArtikel})
                rs.FieldAt(r, c);
        const qint64 ms = timer.nsecsElapsed() / 1000000;
        rows = rs.RecordCount();
        if (best < 0 || ms < best)
            best = ms;
    }
    std::printf("%lld %d\n", static_cast<long long>(best), rows);
    return 0;
}
