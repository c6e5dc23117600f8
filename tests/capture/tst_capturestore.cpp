/*
 * Exercises CaptureSession against a real AuctionStore opened on a fresh fixture data folder. The
 * desktop is replaced by TestDesktop, so tests can set clipboard text and queued answers and then
 * inspect shown messages and clipboard clears. Each test opens the auction and keyword databases
 * through Open, builds a session over the store and empty SenderSettings, and captures from the
 * clipboard or from given text. It then reads the stored row back from Einkauf with Cell and
 * Count. The cases cover the columns written, placeholders for missing values, the duplicate
 * question across views, an empty clipboard, the scratch file, and writes that fail on a closed or
 * locked database.
 */
#include "auctionstore.h"
#include "capturesession.h"
#include "fixtures.h"
#include "paths.h"
#include "sendersettings.h"
#include "testseams.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns `column` of the newest matching row (highest ID). The column name is put in double
// quotes so names with blanks, such as "Antwort bekommen", work, and `where` is pasted in as raw
// SQL.
QString Cell(const QString& column, const QString& where = "1=1")
{
    return fixtures::Query(QString("SELECT \"%1\" FROM Einkauf WHERE %2 ORDER BY ID DESC LIMIT 1").arg(column, where)).value(0);
}
int Count(const QString& where = "1=1")
{
    return fixtures::Query("SELECT count(*) FROM Einkauf WHERE " + where).value(0).toInt();
}

// Records each button state the session reports as "enabled caption", with enabled printed as 0 or
// 1, e.g. "0 Bitte warten".
struct ButtonLog {
    QStringList states;
    void Attach(CaptureSession& s)
    {
        // The lambda keeps `this`, so the log must outlive every capture the session makes.
        s.SetButtonState([this](bool enabled, const QString& caption) { states << QString("%1 %2").arg(enabled).arg(caption); });
    }
};
} // namespace

class CaptureStoreTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;
    // Empty own settings, reset in init before each test.
    SenderSettings own_;

    // Sets the view before opening the databases; tests pass a view number to control which stored
    // rows the session checks for duplicates.
    void Open(AuctionStore& store, int view = 1)
    {
        store.SetCurrentView(view);
        // A failing QVERIFY inside this helper returns only from Open, not from the calling test.
        QVERIFY(store.OpenAuctionDatabase(paths::DataFile("ebay.mdb")));
        QVERIFY(store.OpenKeywordDatabase(paths::DataFile("PlatzhalterListe.mdb")));
    }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        // Resets the seam state before installing it, so clipboard text, answers and shown
        // messages from the last test are gone.
        desktop_ = {};
        desktop_.Install();
        own_ = {};
    }
    void cleanup() { delete dir_; }

    void store_writesTheColumnsOfAFreshAuction()
    {
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        // "Sofort-Kaufen" as a line of its own leads to Sofortkauf 1 below.
        desktop_.clipboard.text = "Artikelnummer: 42\nArtikel: Uhr\nEndpreis: EUR 12,50\nVersand: EUR 4,00\nKäufer: hans: h@web.de\n"
                                  "Sofort-Kaufen";
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Stored);
        const QStringList expected = {"42", "Uhr", "Nicht vorhanden", "12,50", "4,00", "-", "Neutral", "hans", "h@web.de",
                                      "Nicht vorhanden", "Nicht vorhanden", "Nicht vorhanden", "Nein", "Nein", "Nein", "Nein",
                                      "Nein", "Nein", "V", "1", "-----", "Nein"};
        // Starts at 1 because column 0 is the generated ID.
        for (int c = 1; c < AuctionColumnCount; ++c)
            QCOMPARE(Cell(AuctionColumnName(c)), expected.at(c - 1));
        QCOMPARE(store.Recordset().RecordCount(), 1); // the view was reloaded
        // A stored capture clears the clipboard exactly once and empties the session's slots.
        QCOMPARE(desktop_.clipboard.clears, 1);
        QVERIFY(session.Slots().itemNumber.isEmpty());
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("columns"); // Artikelnummer..Ort_K, Sofortkauf
        const QString nv = "Nicht vorhanden";
        // Nothing matches, so the text fields hold "Nicht vorhanden", both amounts hold "0,00",
        // and Sofortkauf reads <NULL> when no instant-buy line is given.
        QTest::newRow("nothing recognised") << "Hallo Welt"
                                            << QStringList{nv, nv, nv, "0,00", "0,00", "-", "Neutral", nv, nv, nv, nv, nv, "<NULL>"};
        // "EUR" with no amount becomes 0,00, while "EUR 3,5" keeps 3,5 without padding it to two
        // decimals.
        QTest::newRow("EUR only becomes 0,00") << "Endpreis: EUR\nVersand: EUR 3,5"
                                               << QStringList{nv, nv, nv, "0,00", "3,5", "-", "Neutral", nv, nv, nv, nv, nv, "<NULL>"};
        // "12.50" is not in German notation and falls back to 0,00. "1.234,56" (point for
        // thousands, comma for decimals) is kept as written, even without EUR.
        QTest::newRow("amount not in German notation") << "Endpreis: EUR 12.50\nVersand: 1.234,56"
                                                       << QStringList{nv, nv, nv, "0,00", "1.234,56", "-", "Neutral", nv, nv, nv, nv, nv, "<NULL>"};
        // An empty Artikel value stores "-----" rather than "Nicht vorhanden", while an empty
        // Endpreis still gives 0,00.
        QTest::newRow("empty value keeps its dashes") << "Artikel:\nEndpreis:"
                                                      << QStringList{nv, "-----", nv, "0,00", "0,00", "-", "Neutral", nv, nv, nv, nv, nv, "<NULL>"};
    }
    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, columns);
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        QCOMPARE(session.CaptureText(text), CaptureSession::Outcome::Stored);
        QStringList got;
        // ColArtikelnummer to ColOrt gives 12 columns; Sofortkauf is appended as the 13th.
        for (int c = ColArtikelnummer; c <= ColOrt; ++c)
            got << Cell(AuctionColumnName(c));
        got << Cell("Sofortkauf");
        QCOMPARE(got, columns);
    }

    void duplicateQuestion_data()
    {
        QTest::addColumn<QStringList>("stored");   // item:done of the rows already there
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("storesRow");
        // Each No moves on to the next stored row with item number 100 and asks again, and the
        // first Yes stops asking and stores. Only rows in the current view are checked: in view 3
        // the "Ja" row is not asked about. The item number must match whole, so 1000 and 10 never
        // match 100.
        QTest::newRow("Yes stores a second row") << QStringList{"100:Nein"} << 1 << QList<bool>{true} << 1 << true;
        QTest::newRow("No stores nothing") << QStringList{"100:Nein"} << 1 << QList<bool>{false} << 1 << false;
        QTest::newRow("second duplicate asks again") << QStringList{"100:Nein", "100:Nein"} << 1 << QList<bool>{false, true} << 2 << true;
        QTest::newRow("No to both") << QStringList{"100:Nein", "100:Ja"} << 1 << QList<bool>{false, false} << 2 << false;
        QTest::newRow("Yes ends the check") << QStringList{"100:Nein", "100:Nein"} << 1 << QList<bool>{true} << 1 << true;
        QTest::newRow("hidden by the view") << QStringList{"100:Ja", "7:Nein"} << 3 << QList<bool>{} << 0 << true;
        QTest::newRow("empty view") << QStringList{"100:Ja"} << 3 << QList<bool>{} << 0 << true;
        QTest::newRow("other item number") << QStringList{"1000:Nein", "10:Nein"} << 1 << QList<bool>{} << 0 << true;
    }
    void duplicateQuestion()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, view);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(bool, storesRow);
        QList<QVariantMap> rows;
        for (const QString& s : stored)
            rows << fixtures::Auction({{"Artikelnummer", s.section(':', 0, 0)}, {"erledigt", s.section(':', 1)}});
        fixtures::InsertAuctions(rows);
        AuctionStore store;
        Open(store, view);
        // Puts the cursor on the first row and remembers its ID, so a refused capture can be shown
        // to leave the cursor where it was.
        store.Recordset().MoveTo(0);
        const qint64 current = store.Recordset().CurrentId();
        CaptureSession session(store, own_);
        for (bool a : answers)
            desktop_.messages.answers.enqueue(a);
        desktop_.clipboard.text = "Artikelnummer: 100\nArtikel: Uhr";
        const CaptureSession::Outcome outcome = session.CaptureFromClipboard();
        QCOMPARE(desktop_.messages.shown.size(), questions);
        for (const ShownMessage& m : desktop_.messages.shown) {
            QVERIFY(m.question);
            QCOMPARE(m.title, QString("Hinweis"));
            QCOMPARE(m.text, QString("Diese Auktion wurde bereits aufgenommen. Wollen Sie trotzdem fortfahren?"));
        }
        // The rows inserted above plus the captured one, if it was stored.
        QCOMPARE(Count(), stored.size() + (storesRow ? 1 : 0));
        QCOMPARE(outcome, storesRow ? CaptureSession::Outcome::Stored : CaptureSession::Outcome::Refused);
        // A refused capture leaves the clipboard and the cursor as they were.
        if (!storesRow) {
            QCOMPARE(desktop_.clipboard.text, QString("Artikelnummer: 100\nArtikel: Uhr"));
            QCOMPARE(store.Recordset().CurrentId(), current);
        }
    }

    // A refusal is not remembered: the second press asks again, is refused again, and the stored
    // row count stays at 1.
    void refusedDuplicate_isAskedAgainOnTheNextPress()
    {
        fixtures::InsertAuctions({fixtures::Auction({{"Artikelnummer", "100"}})});
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        desktop_.clipboard.text = "Artikelnummer: 100";
        desktop_.messages.answers << false << false;
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Refused);
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Refused);
        QCOMPARE(desktop_.messages.shown.size(), 2);
        QCOMPARE(Count(), 1);
    }

    // The clipboard text is never set here. The button is disabled with "Bitte warten" during the
    // press and enabled again with its caption afterwards.
    void emptyClipboard_saysSoAndResetsTheButton()
    {
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        ButtonLog log;
        log.Attach(session);
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::EmptyClipboard);
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().text,
                 QString("Sie haben keinen Text in der Zwischenablage...,Datenaufnahme nicht möglich!"));
        QCOMPARE(log.states, (QStringList{"0 Bitte warten", "1 Daten aufnehmen"}));
        QCOMPARE(Count(), 0);
    }

    // The first press stored the row and cleared the clipboard, so the second press finds it
    // empty.
    void sameClipboardTwice_secondPressFindsItEmpty()
    {
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        desktop_.clipboard.text = "Artikelnummer: 5";
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Stored);
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::EmptyClipboard);
        QCOMPARE(Count(), 1);
    }

    // Traced through Zwisch.txt: "> Artikel: Uhr" loses the '>' but keeps the blank,
    // "Preis:\t1,00" loses the tab, and every line ends in CRLF, including the last one.
    void scratchFile_holdsTheNormalisedText()
    {
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        desktop_.clipboard.text = "> Artikel: Uhr\nPreis:\t1,00";
        session.CaptureFromClipboard();
        QFile f(paths::DataFile("Zwisch.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(" Artikel: Uhr\r\nPreis:1,00\r\n"));
    }

    // Only the keyword database is opened, so storing fails. The message starts with the failure
    // text, the clipboard is neither changed nor cleared, the slots keep the parsed title, and the
    // button comes back enabled.
    void databaseNotOpen_reportsAndKeepsEverything()
    {
        AuctionStore store;
        QVERIFY(store.OpenKeywordDatabase(paths::DataFile("PlatzhalterListe.mdb")));
        CaptureSession session(store, own_);
        ButtonLog log;
        log.Attach(session);
        desktop_.clipboard.text = "Artikelnummer: 5\nArtikel: Uhr";
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Failed);
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QVERIFY(desktop_.messages.shown.first().text.startsWith("Die Auktion konnte nicht gespeichert werden.\r\n"));
        QCOMPARE(desktop_.clipboard.text, QString("Artikelnummer: 5\nArtikel: Uhr"));
        QCOMPARE(desktop_.clipboard.clears, 0);
        QCOMPARE(session.Slots().title, QString("Uhr"));
        QCOMPARE(log.states.last(), QString("1 Daten aufnehmen"));
    }

    void lockedDatabase_writesNothing()
    {
        AuctionStore store;
        Open(store);
        CaptureSession session(store, own_);
        {
            // A second connection named "locker" on the same file holds an exclusive transaction,
            // so the session's write fails.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
            other.setDatabaseName(paths::DataFile("ebay.mdb"));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
            desktop_.clipboard.text = "Artikelnummer: 5";
            QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Failed);
            lock.exec("ROLLBACK");
            other.close();
        }
        // The block first destroys `lock` and `other`, because removeDatabase must only run once
        // no object still uses the connection.
        QSqlDatabase::removeDatabase("locker");
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.clipboard.text, QString("Artikelnummer: 5"));
        QCOMPARE(Count(), 0);
        // Once the lock is gone the same press stores the row.
        QCOMPARE(session.CaptureFromClipboard(), CaptureSession::Outcome::Stored);
        QCOMPARE(Count(), 1);
    }
};

QTEST_MAIN(CaptureStoreTest)
#include "tst_capturestore.moc"
