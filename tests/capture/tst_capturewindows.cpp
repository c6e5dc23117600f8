/*
 * Drives the real main window through its actions and child widgets found by object name: the
 * capture window Form2 opened by "daaufstart" and the manual entry window Form6 opened by
 * "mnuManu". init sets up a fresh data folder, TestDesktop, WatchingMessages as the message seam
 * and an in-memory secret store. cleanup flushes deferred deletes before the folder goes, so
 * windows closed during a test are destroyed first. Tests click buttons and type keys, then check
 * the grid, the Einkauf rows, the messages shown and the state of the buttons.
 */
#include "auctionstore.h"
#include "fixtures.h"
#include "mailfixtures.h"
#include "mainwindow.h"
#include "paths.h"
#include "secretstore.h"
#include "testseams.h"
#include "textfile.h"
#include "runningapp.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns the first top-level widget with that object name that is not hidden, or nullptr if none
// is found. A closed window is not returned, and a deleted one is no longer listed.
QWidget* TopLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->testAttribute(Qt::WA_WState_Hidden))
            return w;
    return nullptr;
}

int Count(const QString& where = "1=1")
{
    return fixtures::Query("SELECT count(*) FROM Einkauf WHERE " + where).value(0).toInt();
}

// Answers questions like the test seam, and notes the capture button as it was while asked.
class WatchingMessages : public TestMessages {
public:
    // If Form2 is open, notes the enabled flag (0 or 1) and caption of its Command1 button at the
    // moment of the question. It then answers as the base class does.
    bool Ask(const QString& title, const QString& text) override
    {
        if (auto* form = TopLevel("Form2")) {
            auto* button = form->findChild<QPushButton*>("Command1");
            buttonWhileAsked = QString("%1 %2").arg(button->isEnabled()).arg(button->text());
        }
        return TestMessages::Ask(title, text);
    }
    QString buttonWhileAsked;
};
} // namespace

class CaptureWindowsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;
    // Installed as the message seam in init, so tests read questions and answers from here rather
    // than from desktop_.
    WatchingMessages messages_;

    // Adds lookups to the running window: an action by object name, and the row count of
    // DataGrid1's model.
    struct Running : RunningMainWindow {
        QAction* Action(const QString& name) { return window.findChild<QAction*>(name); }
        int GridRows() { return window.findChild<QTableView*>("DataGrid1")->model()->rowCount(); }
    };

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        desktop_ = {};
        desktop_.Install();
        messages_ = {};
        seams::Install(&messages_, nullptr, nullptr, nullptr);
        secrets::Install(new MemorySecretStore);
    }
    void cleanup()
    {
        // Closed windows are deleted later; flushing here destroys them before the data folder is
        // removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dir_;
    }

    void captureWindow_opensOnTopAndDisablesTheMainWindow()
    {
        Running app;
        QVERIFY(app.Action("daaufstart")->isEnabled());
        // Opens Form2 as a top-most window and disables the main window until Form2 is closed.
        app.Action("daaufstart")->trigger();
        QWidget* form = TopLevel("Form2");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Erfassung"));
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!app.window.isEnabled());
        auto* button = form->findChild<QPushButton*>("Command1");
        QCOMPARE(button->text(), QString("Daten aufnehmen"));
        QVERIFY(button->isEnabled());
        QVERIFY(!button->icon().isNull());
        form->close();
        QVERIFY(app.window.isEnabled());
        // close() only schedules deletion; once posted deletes are flushed, TopLevel no longer
        // finds Form2.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TopLevel("Form2"));
    }

    void fixtureMails_fromTheClipboard_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : mailfixtures::Names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void fixtureMails_fromTheClipboard()
    {
        QFETCH(QString, name);
        // Installed per data row because this test's rows depend on the fixtures' own values.
        mailfixtures::InstallSetup();
        Running app;
        app.Action("daaufstart")->trigger();
        // The mail is decoded just as a file would be and put on the clipboard, so the window gets
        // the same text as the command-line capture.
        desktop_.clipboard.text = textfile::Decode(mailfixtures::MailBytes(name));
        QTest::mouseClick(TopLevel("Form2")->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(messages_.shown.isEmpty());
        QCOMPARE(app.GridRows(), 1);
        const QMap<QString, QString> expected = mailfixtures::Expected(name);
        QVERIFY(!expected.isEmpty());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QString got = fixtures::Query(QString("SELECT \"%1\" FROM Einkauf").arg(it.key())).value(0);
            // A NULL Sofortkauf reads as "<NULL>", while the .expected files write it empty, so it
            // is cleared before the compare.
            if (it.key() == "Sofortkauf" && got == "<NULL>")
                got.clear();
            QCOMPARE(got, it.value());
        }
        QCOMPARE(desktop_.clipboard.clears, 1);
        // The same mail again is refused at the user's word and stored at the user's word.
        desktop_.clipboard.text = textfile::Decode(mailfixtures::MailBytes(name));
        messages_.answers << false;
        QTest::mouseClick(TopLevel("Form2")->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // While the duplicate question is open, the button is disabled and shows "Bitte warten".
        QCOMPARE(messages_.buttonWhileAsked, QString("0 Bitte warten"));
        QCOMPARE(Count(), 1);
        messages_.answers << true;
        QTest::mouseClick(TopLevel("Form2")->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(Count(), 2);
        auto* button = TopLevel("Form2")->findChild<QPushButton*>("Command1");
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QString("Daten aufnehmen"));
    }

    // The window is closed from inside the duplicate question. It must stay visible until the
    // capture ends, the Yes answer still stores the second row, and afterwards Form2 is gone and
    // the main window is enabled again.
    void closingWhileCapturing_waitsForTheCapture()
    {
        fixtures::InsertAuctions({fixtures::Auction({{"Artikelnummer", "9"}})});
        Running app;
        app.Action("daaufstart")->trigger();
        QWidget* form = TopLevel("Form2");
        // The duplicate question comes in the middle of the capture; the window is closed then.
        class ClosingMessages : public TestMessages {
        public:
            QWidget* form = nullptr;
            bool closedAtOnce = true;
            bool Ask(const QString& t, const QString& x) override
            {
                form->close();
                closedAtOnce = !form->isVisible();
                return TestMessages::Ask(t, x);
            }
        } closing;
        closing.form = form;
        closing.defaultAnswer = true;
        // Replaces messages_ as the seam for this test only; init installs messages_ again before
        // the next test.
        seams::Install(&closing, nullptr, nullptr, nullptr);
        desktop_.clipboard.text = "Artikelnummer: 9";
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(!closing.closedAtOnce);
        QCOMPARE(Count(), 2);
        QVERIFY(!TopLevel("Form2"));
        QVERIFY(app.window.isEnabled());
    }

    // Unlike Form2, Form6 leaves the main window enabled. Each label is the buddy of its line
    // edit, the first five sit in Frame1 and the rest in Frame2, and "Verkäufer" is checked at the
    // start.
    void manualEntry_layout()
    {
        Running app;
        QVERIFY(app.Action("mnuManu")->isEnabled());
        app.Action("mnuManu")->trigger();
        QWidget* form = TopLevel("Form6");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("manuelle Datenaufnahme"));
        QVERIFY(app.window.isEnabled());
        const QStringList labels = {"Artikelbeschreibung:", "Artikelnummer:", "Auktionsende:", "Kaufpreis:", "Versandkosten:",
                                    "Mitgliedsname:", "E-Mail-Adresse des Käufers:", "Name:", "Strasse:", "Ort:"};
        for (int i = 0; i < 10; ++i) {
            auto* label = form->findChild<QLabel*>(QString("Label1_%1").arg(i));
            QCOMPARE(label->text(), labels.at(i));
            QCOMPARE(label->buddy(), form->findChild<QLineEdit*>(QString("Text1_%1").arg(i)));
            QCOMPARE(label->parentWidget()->objectName(), QString(i < 5 ? "Frame1" : "Frame2"));
        }
        QCOMPARE(form->findChild<QGroupBox*>("Frame1")->title(), QString("Artikeldaten:"));
        QCOMPARE(form->findChild<QGroupBox*>("Frame2")->title(), QString("Daten:"));
        QCOMPARE(form->findChild<QGroupBox*>("Frame3")->title(), QString("Sind Sie..."));
        QVERIFY(form->findChild<QRadioButton*>("Option1")->isChecked());
        QCOMPARE(form->findChild<QRadioButton*>("Option1")->text(), QString("Verkäufer"));
        QCOMPARE(form->findChild<QRadioButton*>("Option2")->text(), QString("Käufer"));
        QCOMPARE(form->findChild<QPushButton*>("Command1")->text(), QString("Speichern"));
        QCOMPARE(form->findChild<QPushButton*>("Command2")->text(), QString("Abbrechen"));
    }

    void manualEntry_keyFilter_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // Box 1 (item number) takes digits only. Boxes 3 and 4 (amounts) take digits and at most
        // one comma: "12,5,0" loses its second comma and gives "12,50", and "1.000,x9" loses the
        // point and the x and gives "1000,9". Title and town accept every key.
        QTest::newRow("item number refuses letters") << 1 << "12a3" << "123";
        QTest::newRow("item number refuses comma and blank") << 1 << "4, 5" << "45";
        QTest::newRow("price one comma") << 3 << "12,5,0" << "12,50";
        QTest::newRow("price refuses letters and points") << 3 << "1.000,x9" << "1000,9";
        QTest::newRow("shipping one comma") << 4 << ",,4" << ",4";
        QTest::newRow("title takes everything") << 0 << "Uhr, 1.5 x" << "Uhr, 1.5 x";
        QTest::newRow("town takes everything") << 9 << "12345 Bonn, 2." << "12345 Bonn, 2.";
    }
    void manualEntry_keyFilter()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        Running app;
        app.Action("mnuManu")->trigger();
        auto* edit = TopLevel("Form6")->findChild<QLineEdit*>(QString("Text1_%1").arg(box));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), text);
    }

    void manualEntry_backspaceAndPasteStillWork()
    {
        Running app;
        app.Action("mnuManu")->trigger();
        auto* item = TopLevel("Form6")->findChild<QLineEdit*>("Text1_1");
        QTest::keyClicks(item, "123");
        QTest::keyClick(item, Qt::Key_Backspace);
        QCOMPARE(item->text(), QString("12"));
        auto* price = TopLevel("Form6")->findChild<QLineEdit*>("Text1_3");
        // insert() does not go through the key filter. Typing ",1" afterwards loses the comma,
        // because one is already there, and adds the 1, giving "zwölf,51".
        price->insert("zwölf,5"); // pasted text is not filtered
        QTest::keyClicks(price, ",1");
        QCOMPARE(price->text(), QString("zwölf,51"));
    }

    void manualEntry_savesAsTypedEachPress()
    {
        Running app;
        app.Action("mnuManu")->trigger();
        QWidget* form = TopLevel("Form6");
        // Each value is stored as typed: the blanks around " Uhr ", "heute" as the end date, "abc"
        // as the price, and an empty shipping cost.
        const QStringList values = {" Uhr ", "77", "heute", "abc", "", "hans", "h@web.de", "Hans", "Weg 1", "Bonn"};
        for (int i = 0; i < 10; ++i)
            form->findChild<QLineEdit*>(QString("Text1_%1").arg(i))->setText(values.at(i));
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // Two presses store two rows; the window stays open and keeps its contents.
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(Count("Artikelnummer = '77'"), 2);
        QCOMPARE(app.GridRows(), 2);
        QVERIFY(TopLevel("Form6")); // stays open with its contents
        QCOMPARE(form->findChild<QLineEdit*>("Text1_0")->text(), QString(" Uhr "));
        // Unlike a clipboard capture, a manual row leaves the own member name, Anrede_K and
        // Sofortkauf NULL.
        const QStringList expected = {"77", " Uhr ", "heute", "abc", "", "<NULL>", "<NULL>", "hans", "h@web.de", "Hans",
                                      "Weg 1", "Bonn", "Nein", "Nein", "Nein", "Nein", "Nein", "Nein", "V", "<NULL>",
                                      "-----", "Nein"};
        for (int c = 1; c < AuctionColumnCount; ++c)
            QCOMPARE(fixtures::Query(QString("SELECT %1 FROM Einkauf LIMIT 1").arg(QuotedColumn(c))).value(0), expected.at(c - 1));
    }

    void manualEntry_buyerRoleListedInBuyerView()
    {
        Running app;
        // Selects the view in which the buyer row saved below must show up in the grid.
        app.Action("kauauk")->trigger();
        app.Action("mnuManu")->trigger();
        QWidget* form = TopLevel("Form6");
        form->findChild<QLineEdit*>("Text1_1")->setText("5");
        // Option2 ("Käufer") stores KoV "K".
        form->findChild<QRadioButton*>("Option2")->setChecked(true);
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(fixtures::Query("SELECT KoV FROM Einkauf"), QStringList{"K"});
        QCOMPARE(app.GridRows(), 1);
    }

    void manualEntry_cancelStoresNothing()
    {
        Running app;
        app.Action("mnuManu")->trigger();
        TopLevel("Form6")->findChild<QLineEdit*>("Text1_1")->setText("5");
        // Abbrechen closes the window without storing; once deletes are flushed it is gone, and
        // the next open starts with empty boxes.
        QTest::mouseClick(TopLevel("Form6")->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QCOMPARE(Count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TopLevel("Form6"));
        app.Action("mnuManu")->trigger(); // opened anew, empty
        QCOMPARE(TopLevel("Form6")->findChild<QLineEdit*>("Text1_1")->text(), QString());
    }

    void manualEntry_failedWriteKeepsTheBoxes()
    {
        Running app;
        app.Action("mnuManu")->trigger();
        QWidget* form = TopLevel("Form6");
        form->findChild<QLineEdit*>("Text1_1")->setText("5");
        // With the auction database closed, Speichern fails: one message is shown, the boxes keep
        // their text and no row is stored.
        app.store.CloseAuctionDatabase();
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(messages_.shown.size(), 1);
        QVERIFY(messages_.shown.first().text.startsWith("Die Auktion konnte nicht gespeichert werden."));
        QCOMPARE(form->findChild<QLineEdit*>("Text1_1")->text(), QString("5"));
        QCOMPARE(Count(), 0);
    }
};

QTEST_MAIN(CaptureWindowsTest)
#include "tst_capturewindows.moc"
