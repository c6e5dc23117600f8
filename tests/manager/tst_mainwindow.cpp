/*
 * Drives the main window of the auction manager through its menu actions, search panel, buttons
 * and shortcuts, and checks the resulting grid contents, view titles, count labels and settings
 * files. Each test gets a fresh temporary data folder seeded with five auctions, plus a test
 * desktop that records message boxes instead of showing them. Running starts the window on that
 * data, and its helpers read back the grid's item numbers and the labels. The settings files
 * ub.sis (automatic contacted flag) and ub2.sis (layout) are read and written as CRLF-terminated
 * lines, and the tests check them byte for byte.
 */
#include "auctionstore.h"
#include "fixtures.h"
#include "mainwindow.h"
#include "paths.h"
#include "testseams.h"
#include "runningapp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // Returns a sentinel instead of empty bytes for an unreadable file, so an expected empty or
    // CRLF-only content can never match a file that does not exist.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Builds one fixture auction; KoV is the role (V seller, K buyer) and erledigt the done flag, as
// the view tests filter on them. The end date's day is the item number padded to two digits, so
// "3" becomes "03".
QVariantMap Row(const QString& nr, const QString& member, const QString& role, const QString& done,
                const QString& title = "Titel", const QString& name = "Name")
{
    return fixtures::Auction({{"Artikelnummer", nr},
                              {"Mitgliedsname_K", member},
                              {"KoV", role},
                              {"erledigt", done},
                              {"Artikel", title},
                              {"Name_K", name},
                              {"Auktionsende", "2026-01-" + nr.rightJustified(2, '0')}});
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init and deleted in cleanup, so each test function starts from its own data
    // folder.
    QTemporaryDir* dir_ = nullptr;
    // Holds the message boxes recorded during a test; it is reset and reinstalled in init so
    // counts like shown.size() only see the current test.
    TestDesktop desktop_;

    // Full path of a settings file in the configuration folder, used for both ub.sis and ub2.sis.
    QString Config(const QString& name) const { return paths::ConfigFile(name); }

    struct Running : RunningMainWindow {
        QAction* Action(const QString& name) { return Find<QAction>(name); }
        // Collects column 1 of every grid row, which firstStart checks is Artikelnummer, so each
        // list compares item numbers in display order.
        QStringList Items()
        {
            QStringList out;
            auto* grid = Find<QTableView>("DataGrid1");
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->model()->index(r, 1).data().toString();
            return out;
        }
        QString Count() { return Find<QLabel>("countLabel")->text(); }
        QString Title() { return Find<QLabel>("viewTitle")->text(); }
    };

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        // Resetting before Install drops messages recorded by the previous test.
        desktop_ = {};
        desktop_.Install();
        // Seed data: items 1, 3 and 5 are seller rows, 2 and 4 buyer rows; 2 and 3 are done. Item
        // 2 has member "müller" and item 5 the name "Maria Müller", which the umlaut search case
        // relies on.
        fixtures::InsertAuctions({Row("1", "Özdemir", "V", "Nein", "Uhr", "Ali Öz"), Row("2", "müller", "K", "Ja"),
                                  Row("3", "Anna", "V", "Ja", "Lampe 50%"), Row("4", "Zeta", "K", "Nein"),
                                  Row("5", "Otto", "V", "Nein", "Buch", "Maria Müller")});
    }
    void cleanup() { delete dir_; }

    void firstStart_createsSettingsFilesAndShowsViewOne()
    {
        // The settings file must not exist yet, so the values checked below come from first-start
        // defaults.
        QVERIFY(!QFile::exists(Config("ub.sis")));
        Running app;
        QCOMPARE(FileBytes(Config("ub.sis")), QByteArray("1\r\n"));
        QCOMPARE(FileBytes(Config("ub2.sis")), QByteArray("1\r\n"));
        QVERIFY(app.Action("jast")->isChecked());
        QVERIFY(!app.Action("neinst")->isChecked());
        QCOMPARE(app.window.AutoContacted(), QString("1"));
        QCOMPARE(app.Find<QTableView>("DataGrid1")->height(), MainWindow::kShortGridHeight);
        QCOMPARE(app.Title(), QString("Alle Auktionen"));
        // The default order puts the done rows (3 Anna, 2 müller) before the open ones (5 Otto, 1
        // Özdemir, 4 Zeta), each group by member name.
        QCOMPARE(app.Items(), (QStringList{"3", "2", "5", "1", "4"}));
        QCOMPARE(app.Count(), QString("5"));
        QCOMPARE(app.Find<QLabel>("countCaption")->text(), QString("Auktionen"));
        QVERIFY(desktop_.messages.shown.isEmpty());
        auto* model = app.Find<QTableView>("DataGrid1")->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Auktionsende"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Artikelnummer"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Artikel"));
    }

    // Each row pairs a view action with its title and its expected items; the lists keep the
    // default view's order, for example the seller views keep 3, 5, 1 from 3, 2, 5, 1, 4.
    void viewEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("allauk") << "allauk" << "Alle Auktionen" << QStringList{"3", "2", "5", "1", "4"};
        QTest::newRow("erlauk") << "erlauk" << "Erledigte Auktionen" << QStringList{"3", "2"};
        QTest::newRow("uneauk") << "uneauk" << "Offene Auktionen" << QStringList{"5", "1", "4"};
        QTest::newRow("verauk") << "verauk" << "Alle Auktionen Verkäufer" << QStringList{"3", "5", "1"};
        QTest::newRow("erlverauk") << "erlverauk" << "Erledigte Auktionen Verkäufer" << QStringList{"3"};
        QTest::newRow("uneverauk") << "uneverauk" << "Offene Auktionen Verkäufer" << QStringList{"5", "1"};
        QTest::newRow("kauauk") << "kauauk" << "Alle Auktionen Käufer" << QStringList{"2", "4"};
        QTest::newRow("erlkauauk") << "erlkauauk" << "Erledigte Auktionen Käufer" << QStringList{"2"};
        QTest::newRow("unerkauauk") << "unerkauauk" << "Offene Auktionen Käufer" << QStringList{"4"};
    }
    void viewEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        Running app;
        app.Action(entry)->trigger();
        QCOMPARE(app.Title(), title);
        QCOMPARE(app.Items(), items);
        // The count label must track the filtered row count, not the total of five.
        QCOMPARE(app.Count(), QString::number(items.size()));
    }

    // Search rows run from the done-only view, yet "4" finds an open auction and "MÜLLER" matches
    // both the lowercase member name of 2 and the name field of 5. Search therefore spans all
    // auctions, matches without regard to case, and takes % and ' as plain characters.
    void search_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("item number") << "4" << QStringList{"4"};
        QTest::newRow("title") << "lampe" << QStringList{"3"};
        QTest::newRow("member name, umlaut case") << "MÜLLER" << QStringList{"2", "5"};
        QTest::newRow("name") << "ali" << QStringList{"1"};
        QTest::newRow("percent literal") << "50%" << QStringList{"3"};
        QTest::newRow("apostrophe") << "O'" << QStringList{};
        // An empty term returns every auction in stored order 1 to 5 rather than the view's sort
        // order.
        QTest::newRow("empty term lists all in stored order") << "" << QStringList{"1", "2", "3", "4", "5"};
    }
    void search()
    {
        QFETCH(QString, term);
        QFETCH(QStringList, items);
        Running app;
        app.Action("erlauk")->trigger();
        auto* panel = app.Find<QWidget>("searchPanel");
        // The search panel starts hidden and only the susti action shows it.
        QVERIFY(!panel->isVisible());
        app.Action("susti")->trigger();
        QVERIFY(panel->isVisible());
        QTest::keyClicks(app.Find<QLineEdit>("searchBox"), term);
        // Command1 runs the search with the typed term; Command2 below closes the panel.
        QTest::mouseClick(panel->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(app.Items(), items);
        QCOMPARE(app.Count(), QString::number(items.size()));
        QCOMPARE(app.Title(), QString("Erledigte Auktionen")); // the search leaves the title alone
        QTest::mouseClick(panel->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        // Switching view after closing the panel drops the search filter, giving the plain buyer
        // list again.
        app.Action("kauauk")->trigger();
        QCOMPARE(app.Items(), (QStringList{"2", "4"}));
    }

    void searchRepeatsWithTheBoxText_onReload()
    {
        Running app;
        app.Action("susti")->trigger();
        QTest::keyClicks(app.Find<QLineEdit>("searchBox"), "zeta");
        // Return in the search box runs the search just as Command1 does.
        QTest::keyClick(app.Find<QLineEdit>("searchBox"), Qt::Key_Return);
        QCOMPARE(app.Items(), QStringList{"4"});
        fixtures::InsertAuctions({Row("9", "zeta", "V", "Nein")});
        // Reloading reapplies the text still in the box, so the new row 9 with member "zeta" joins
        // 4 despite the lower case.
        app.store.LoadView();
        QCOMPARE(app.Items(), (QStringList{"4", "9"}));
    }

    // The two scopes start the window twice, so the second window can only learn table-only mode
    // from the ub2.sis written by the first.
    void tableOnly_survivesRestart()
    {
        {
            Running app;
            app.Action("mnuTabelle")->trigger();
            QVERIFY(app.window.IsTableOnly());
            // Table-only is stored as "0", the detail layout as "1".
            QCOMPARE(FileBytes(Config("ub2.sis")), QByteArray("0\r\n"));
        }
        {
            Running app;
            QVERIFY(app.window.IsTableOnly());
            // In table-only mode the grid takes the tall height instead of the short one used with
            // details.
            QCOMPARE(app.Find<QTableView>("DataGrid1")->height(), MainWindow::kTallGridHeight);
            app.Action("mnuEinzelheiten")->trigger();
            QVERIFY(!app.window.IsTableOnly());
            QCOMPARE(FileBytes(Config("ub2.sis")), QByteArray("1\r\n"));
        }
    }

    void loadBeforeShow_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("tableOnly");
        QTest::newRow("Mit Einzelheiten") << QByteArray("1\r\n") << false;
        QTest::newRow("Nur Tabelle") << QByteArray("0\r\n") << true;
    }
    // Unlike Running, this builds store and window by hand so Load can run while the window is
    // still hidden.
    void loadBeforeShow()
    {
        // The program runs the load handler first and shows the window afterwards.
        QFETCH(QByteArray, layout);
        QFETCH(bool, tableOnly);
        QVERIFY(QDir().mkpath(paths::ConfigDir()));
        QFile f(Config("ub2.sis"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(layout);
        f.close();
        AuctionStore store;
        MainWindow window(&store);
        window.Load();
        QVERIFY(!window.isVisible());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.IsTableOnly(), tableOnly);
        auto* grid = window.findChild<QTableView*>("DataGrid1");
        // The layout read during the hidden Load still holds after show, both for the grid height
        // and for the grid and count contents.
        QCOMPARE(grid->height(), tableOnly ? MainWindow::kTallGridHeight : MainWindow::kShortGridHeight);
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(window.findChild<QLabel*>("countLabel")->text(), QString("5"));
    }

    // Only the exact value "1" means yes; "2", other text and an empty line all fall back to no,
    // which AutoContacted reports as "2".
    void autoContactedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("yes");
        QTest::newRow("1") << QByteArray("1\r\n") << true;
        QTest::newRow("2") << QByteArray("2\r\n") << false;
        QTest::newRow("other text") << QByteArray("ja\r\n") << false;
        QTest::newRow("empty line") << QByteArray("\r\n") << false;
    }
    void autoContactedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, yes);
        QFile f(Config("ub.sis"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        Running app;
        QCOMPARE(app.Action("jast")->isChecked(), yes);
        QCOMPARE(app.Action("neinst")->isChecked(), !yes);
        QCOMPARE(app.window.AutoContacted(), QString(yes ? "1" : "2"));
        // The file keeps its content even when the value was read as no, for example "ja\r\n"
        // stays unchanged.
        QCOMPARE(FileBytes(Config("ub.sis")), content); // read, never corrected
    }

    void autoContactedMenu_rewritesFile()
    {
        Running app;
        // Choosing an entry rewrites ub.sis at once and unchecks the other entry, so the two act
        // as a pair.
        app.Action("neinst")->trigger();
        QCOMPARE(FileBytes(Config("ub.sis")), QByteArray("2\r\n"));
        QVERIFY(!app.Action("jast")->isChecked());
        QCOMPARE(app.window.AutoContacted(), QString("2"));
        app.Action("jast")->trigger();
        QCOMPARE(FileBytes(Config("ub.sis")), QByteArray("1\r\n"));
        QVERIFY(!app.Action("neinst")->isChecked());
    }

    // A layout value other than 0 or 1 leaves the short detail grid and does not overwrite the
    // file.
    void unknownLayoutValue_keepsGridAndFile()
    {
        QFile f(Config("ub2.sis"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("7\r\n");
        f.close();
        Running app;
        QCOMPARE(app.Find<QTableView>("DataGrid1")->height(), MainWindow::kShortGridHeight);
        QCOMPARE(FileBytes(Config("ub2.sis")), QByteArray("7\r\n"));
    }

    void settingsFileThatCannotBeWritten_leavesTheOtherOneCreated()
    {
        // A folder in the place of ub.sis: it cannot be created, but ub2.sis still is.
        QVERIFY(QDir().mkpath(Config("ub.sis")));
        Running app;
        QCOMPARE(FileBytes(Config("ub2.sis")), QByteArray("1\r\n"));
        // When ub.sis cannot be created the flag reads as no, a status bar message appears, and
        // loading the data still goes on.
        QVERIFY(app.Action("neinst")->isChecked());
        QCOMPARE(app.window.AutoContacted(), QString("2"));
        QVERIFY(!app.window.statusBar()->currentMessage().isEmpty());
        QCOMPARE(app.Items().size(), 5);
    }

    void missingDatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("folderInstead");
        QTest::addColumn<QString>("message");
        const QString auctionMessage =
            "Ebay Datenbank nicht vorhanden oder defekt!\r\nBitte stellen Sie diese aus der Sicherung wieder her!";
        const QString keywordMessage =
            "PHL Datenbank nicht vorhanden oder defekt!\r\nBitte stellen Sie diese aus der Sicherung wieder her!";
        // The message names which database is missing, while the outcome below is the same for
        // both files.
        QTest::newRow("ebay.mdb") << "ebay.mdb" << false << auctionMessage;
        QTest::newRow("PlatzhalterListe.mdb") << "PlatzhalterListe.mdb" << false << keywordMessage;
        // A folder of that name is no database file either.
        QTest::newRow("ebay.mdb is a folder") << "ebay.mdb" << true << auctionMessage;
        QTest::newRow("PlatzhalterListe.mdb is a folder") << "PlatzhalterListe.mdb" << true << keywordMessage;
    }
    void missingDatabase()
    {
        QFETCH(QString, file);
        QFETCH(bool, folderInstead);
        QFETCH(QString, message);
        // The remove must succeed, which confirms the fixture created the file that this case
        // takes away.
        QVERIFY(QFile::remove(paths::DataFile(file)));
        if (folderInstead)
            QVERIFY(QDir().mkdir(paths::DataFile(file)));
        Running app;
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().text, message);
        // A missing file leaves both databases closed, writes neither settings file and loads an
        // empty grid, with a single message.
        QVERIFY(!app.store.IsAuctionOpen());
        QVERIFY(!app.store.IsKeywordOpen());
        QVERIFY(!QFile::exists(Config("ub.sis")));
        QVERIFY(!QFile::exists(Config("ub2.sis")));
        QCOMPARE(app.Items(), QStringList{});
    }

    void brokenDatabase_showsApplicationError()
    {
        QFile f(paths::DataFile("ebay.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file exists but holds text instead of a database, which gives a different path than
        // a missing file.
        f.write(QByteArray("kein SQLite\n").repeated(100));
        f.close();
        Running app;
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().title, QString("Anwendungsfehler"));
        QCOMPARE(desktop_.messages.shown.first().icon, seams::Icon::Critical);
        QVERIFY(desktop_.messages.shown.first().text.startsWith("Fehler bei der Datenbankanbindung\r\n"));
        // Only the auction database fails here: the keyword database stays open and the grid is
        // empty, with one critical message.
        QVERIFY(app.store.IsKeywordOpen());
        QCOMPARE(app.Items(), QStringList{});
    }

    void menuBar_entriesAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        // Columns are object name, caption and shortcut; an empty shortcut yields an empty
        // QKeySequence, meaning no key is bound. Captions go through fromUtf8 because several
        // contain umlauts.
        const char* rows[][3] = {
            {"eeing", "Eigene E-Mailadresse eingeben", ""}, {"teev", "Emailtexte editieren", ""},
            {"ast", "Nach \"E-Mail senden\" automatisch angeschrieben auf ja stellen?", ""},
            {"jast", "Ja", ""}, {"neinst", "Nein", ""},
            {"mnuTabelle", "Nur Tabelle", "Ctrl+T"}, {"mnuEinzelheiten", "Mit Einzelheiten", "Ctrl+L"},
            {"allauk", "alle Auktionen", "Ctrl+F1"}, {"erlauk", "erledigte Auktionen", "Ctrl+F2"},
            {"uneauk", "unerledigte Auktionen", "Ctrl+F3"}, {"verauk", "alle Auktionen als Verkäufer", "Ctrl+F5"},
            {"erlverauk", "erledigte Auktionen als Verkäufer", "Ctrl+F8"},
            {"uneverauk", "unerledigte Auktionen als Verkäufer", "Ctrl+F9"},
            {"kauauk", "alle Auktionen als Käufer", "Ctrl+F4"}, {"erlkauauk", "erledigte Auktionen als Käufer", "Ctrl+F6"},
            {"unerkauauk", "unerledigte Auktionen als Käufer", "Ctrl+F7"},
            {"susti", "Suche nach einem Stichwort", "F3"}, {"daaufstart", "Datenaufnahme automatisch", "Ctrl+D"},
            {"mnuManu", "Datenaufnahme manuell", "Ctrl+M"}, {"mnuDatensicher", "Sichern/Wiederherstellen", "Ctrl+S"},
            {"mnuBewertungAb", "Bewertung abgeben", "Ctrl+B"}, {"mnuXLSexpo", "nach Excel exportieren...", "Ctrl+E"},
            {"ausgab", "Ein&nahmen und Ausgaben", ""}, {"mnuUPDStart", "Update für zAzaZidud downloaden", "Ctrl+U"},
            {"mnuWebOver", "Gavelbook Web", ""}, {"mnuWEBEB", "EBay(TM)", ""}, {"mnuPost", "Deutsche Post", ""},
            {"infor", "Produktinfo", "Ctrl+I"},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << r[0] << QString::fromUtf8(r[1]) << r[2];
    }
    void menuBar_entriesAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        Running app;
        QAction* action = app.Action(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(key));
        // mnuBewertungAb exists with its caption and Ctrl+B but is the only checked entry kept
        // hidden.
        QCOMPARE(action->isVisible(), name != "mnuBewertungAb");
    }

    void menuBar_topLevelOrder()
    {
        Running app;
        QStringList titles;
        for (QAction* a : app.window.menuBar()->actions())
            titles << a->text();
        // Titles are compared with their mnemonic ampersands, so changing an accelerator letter
        // changes this list too.
        QCOMPARE(titles, (QStringList{"Ein&stellungen", "Ansicht", "&Datenauswahl", "&Zur Datenaufnahme", "E&xtras",
                                      "&Update", "Websites", "Info"}));
    }

    void viewShortcut_switchesView()
    {
        Running app;
        // The window must be exposed and active before the key click, or the Ctrl+F4 shortcut
        // would not reach the buyer view action.
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        app.window.activateWindow();
        QTest::keyClick(&app.window, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(app.Title(), QString("Alle Auktionen Käufer"));
    }

    void close_closesDatabases()
    {
        Running app;
        QVERIFY(app.store.IsAuctionOpen());
        // CommandButton7 closes both databases without showing any message.
        QTest::mouseClick(app.Find<QPushButton>("CommandButton7"), Qt::LeftButton);
        QVERIFY(!app.store.IsAuctionOpen());
        QVERIFY(!app.store.IsKeywordOpen());
        QVERIFY(desktop_.messages.shown.isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
