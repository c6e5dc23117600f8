// Times captures against view reloads: N notification texts captured one after another
// (parser, duplicate check, insert, reload of the view) into an ebay.mdb with view 1
// shown, and one LoadView of the same view.
//   gavel-bench-capture EBAY.mdb PLATZHALTER.mdb [N]
// Prints: reload ms, capture ms (mean per capture), ratio, captures stored.
#include "auctionstore.h"
#include "capturesession.h"
#include "sendersettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Notification text for every timed parse and capture. QString::arg puts the item number in %1 and
// the suffix of the buyer's name and address in %2, so each capture below gets a new item number
// and a new buyer.
const char kMail[] = "Betreff: Ihr eBay-Artikel wurde verkauft: Märklin Dampflok BR 01 H0 (%1)\r\n"
                     "\r\n"
                     "Hallo sammler_ole,\r\n"
                     "\r\n"
                     "Sie haben am 14.03.05 20:15:32 MEZ Ihren Artikel erfolgreich verkauft.\r\n"
                     "\r\n"
                     "Märklin Dampflok BR 01 H0 - Artikelnummer %1\r\n"
                     "Artikelnummer: %1\r\n"
                     "Verkaufspreis: EUR 45,50\r\n"
                     "Versandkosten: Standardversand EUR 6,90\r\n"
                     "Verkäufer: sammler_ole\r\n"
                     "Käufer: hans%2: hans%2@example.com\r\n"
                     "\r\n"
                     "Sie können den Käufer auch direkt per E-Mail an hans%2@example.com erreichen.\r\n"
                     "\r\n"
                     "Lieferanschrift des Käufers\r\n"
                     "Name: Hans Meier\r\n"
                     "Straße: Hauptstraße 12\r\n"
                     "PLZ: 10115\r\n"
                     "Ort: Berlin\r\n";

// Sorts its own copy and returns the middle element. With the 21 samples taken here that is index
// 10; with an even count it is the upper of the two middle values; an empty vector gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: gavel-bench-capture EBAY.mdb PLATZHALTER.mdb [N]\n");
        return 2;
    }
    // N defaults to 1000. With 0 the capture loop does not run, the mean divides by 1 and the exit
    // code is 0 because stored equals n.
    const int n = argc > 3 ? std::atoi(argv[3]) : 1000;
    AuctionStore store;
    // View 1 is chosen before the databases open, in the same order the capture subcommand uses.
    store.SetCurrentView(1);
    if (!store.OpenAuctionDatabase(QString::fromLocal8Bit(argv[1])) ||
        !store.OpenKeywordDatabase(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot open the databases\n");
        return 1;
    }
    const int rowsBefore = store.Recordset().RecordCount();

    // One reload of view 1, as the capture does after each insert (median of 21).
    std::vector<double> reloads;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        store.LoadView();
        reloads.push_back(t.nsecsElapsed() / 1e6);
    }
    const double reload = Median(reloads);

    // The parts a capture adds to the reload: the duplicate check of an item number that
    // is not there, and one durable insert (a commit that waits for the disk).
    CaptureStore probe(store);
    std::vector<double> checks;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        // Item numbers from 8000000000 upward lie apart from the 9000000000 range used by the
        // capture loop below.
        probe.CheckDuplicate(QString::number(8000000000LL + i));
        checks.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<double> inserts;
    for (int i = 0; i < 21; ++i) {
        // The query object is built before the timer starts, so only exec is measured.
        QSqlQuery q(store.AuctionDatabase());
        QElapsedTimer t;
        t.start();
        q.exec(QStringLiteral("INSERT INTO Einkauf (Artikelnummer) VALUES ('bench-probe')"));
        inserts.push_back(t.nsecsElapsed() / 1e6);
    }
    // Removes every probe row, and the following LoadView reloads the view so the recordset no
    // longer holds them.
    QSqlQuery(store.AuctionDatabase()).exec(QStringLiteral("DELETE FROM Einkauf WHERE Artikelnummer = 'bench-probe'"));
    store.LoadView();

    // The own eBay name equals the seller name written in kMail.
    SenderSettings own;
    own.ebayName = QStringLiteral("sammler_ole");
    std::vector<double> parses;
    for (int i = 0; i < 21; ++i) {
        // The text is built before the timer starts, so only notification::Parse is measured.
        const QString text = QString::fromUtf8(kMail).arg(QStringLiteral("1"), QStringLiteral("1"));
        QElapsedTimer t;
        t.start();
        notification::Parse(text, store.KeywordList(), own);
        parses.push_back(t.nsecsElapsed() / 1e6);
    }
    CaptureSession session(store, own);
    int asked = 0;
    // Answers every duplicate question with yes and counts it, so each capture is stored even if
    // its item number already exists; asked reports how often that happened.
    session.Store().SetDuplicateAnswer([&](const QString&) {
        ++asked;
        return true;
    });
    int stored = 0;
    std::vector<double> captures;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < n; ++i) {
        const QString text = QString::fromUtf8(kMail).arg(QString::number(9000000000LL + i), QString::number(i));
        QElapsedTimer t;
        t.start();
        if (session.CaptureText(text) == CaptureSession::Outcome::Stored)
            ++stored;
        captures.push_back(t.nsecsElapsed() / 1e6);
    }
    // Mean per capture from one timer around the whole loop; std::max(1, n) keeps an N of zero
    // from dividing by zero.
    const double mean = total.nsecsElapsed() / 1e6 / std::max(1, n);
    std::printf("rows before: %d, after: %d, questions: %d\n", rowsBefore, store.Recordset().RecordCount(), asked);
    std::printf("LoadView of view 1 (median of 21): %.2f ms\n", reload);
    std::printf("parse (median of 21): %.3f ms; duplicate check: %.3f ms; one durable insert: %.2f ms\n",
                Median(parses), Median(checks), Median(inserts));
    std::printf("capture (mean of %d): %.2f ms, median %.2f ms\n", n, mean, Median(captures));
    std::printf("ratio capture / LoadView: %.2f (goal <= 1.5)\n", mean / reload);
    std::printf("stored: %d of %d\n", stored, n);
    // Exit code 1 when any capture was not stored, so a script can tell a full run from a partial
    // one.
    return stored == n ? 0 : 1;
}
