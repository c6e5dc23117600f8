/*
 * Drives the main window's correspondence features end to end: the template editor, the template
 * chooser that hands a mail to the default client, and the program's own mail window. A fake
 * desktop records clipboard text, opened URLs and message boxes instead of showing them. Each test
 * gets a fresh data folder with three auctions: a sale (11), a purchase (12) and one of unknown
 * role (13). Tests select a row in the grid, press panel buttons or trigger actions, and then
 * check the recorded desktop calls and the "kontaktiert" column in the database.
 */
#include "appconfig.h"
#include "auctionstore.h"
#include "detailpanel.h"
#include "fixtures.h"
#include "mailto.h"
#include "mainwindow.h"
#include "paths.h"
#include "templatechooser.h"
#include "smtptestservers.h"
#include "testseams.h"
#include "runningapp.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The correspondence windows as the main window wires them.
class CorrespondenceTest : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup, so every test function starts with its own empty
    // data folder.
    QTemporaryDir* dir_ = nullptr;
    // Reset and installed again in init, so the recorded clipboard, URLs and messages start empty
    // for each test.
    TestDesktop desktop_;

    struct Running : RunningMainWindow {
        // Searches only the detail area by object name and returns null when no such button
        // exists.
        QAbstractButton* Button(const char* name) { return window.DetailArea()->findChild<QAbstractButton*>(name); }
        /** Selects the grid row that shows the article number. */
        void Select(const QString& number)
        {
            // Compares column 1 of every row with the article number. The row is selected and also
            // clicked at its cell centre, so the window reacts as it would to a user. The check
            // afterwards confirms that the recordset followed the selection.
            auto* grid = Find<QTableView>("DataGrid1");
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 1).data().toString() == number) {
                    grid->selectRow(r);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 1)).center());
                    QCOMPARE(store.Recordset().Field(ColArtikelnummer).toString(), number);
                    return;
                }
            }
            QFAIL("row not found");
        }
    };

    QString Contacted(const QString& number)
    {
        // Reads the stored "kontaktiert" value for the article. The tests expect either "Ja" or
        // "Nein".
        return fixtures::Query("SELECT kontaktiert FROM Einkauf WHERE Artikelnummer = '" + number + "'").value(0);
    }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        desktop_ = {};
        desktop_.Install();
        // Only 11 has contact data. Its price 0,4 plus shipping 0,1 gives the total 0,50 that test
        // 396 expects in the text.
        fixtures::InsertAuctions(
            {fixtures::Auction({{"Artikelnummer", "11"}, {"Artikel", "Lampe & Schirm"}, {"KoV", "V"},
                                {"Anrede_K", "Frau"}, {"Name_K", "Eva Öztürk"}, {"EMail_K", "eva@example.de"},
                                {"Kaufpreis", "0,4"}, {"Versandkosten", "0,1"}, {"Auktionsende", "2026-01-02"}}),
             fixtures::Auction({{"Artikelnummer", "12"}, {"Artikel", "Buch"}, {"KoV", "K"},
                                {"Auktionsende", "2026-01-01"}}),
             fixtures::Auction({{"Artikelnummer", "13"}, {"Artikel", "Kiste"}, {"KoV", "?"},
                                {"Auktionsende", "2026-01-03"}})});
    }
    void cleanup() { delete dir_; }

    // A second trigger must reuse the open editor rather than create a second Form3.
    void templateEditorEntry_opensForm3()
    {
        Running app;
        QAction* entry = app.Find<QAction>("teev");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QWidget* editor = app.Find<QWidget>("Form3");
        QVERIFY(editor && editor->isVisible());
        entry->trigger();
        QCOMPARE(app.window.findChildren<QWidget*>("Form3").size(), 1);
    }

    // Closing with mnuBeenden hides the editor. Reopening it shows the same single window with the
    // unsaved text gone.
    void templateEditor_afterBeendenOpensEmpty()
    {
        Running app;
        QAction* entry = app.Find<QAction>("teev");
        entry->trigger();
        app.Find<QPlainTextEdit>("Text1")->setPlainText("ungespeichert");
        app.Find<QAction>("mnuBeenden")->trigger();
        QVERIFY(!app.Find<QWidget>("Form3")->isVisible());
        entry->trigger();
        QCOMPARE(app.window.findChildren<QWidget*>("Form3").size(), 1);
        QVERIFY(app.Find<QWidget>("Form3")->isVisible());
        QCOMPARE(app.Find<QPlainTextEdit>("Text1")->toPlainText(), QString());
    }

    // Choosing a text from the list hides the chooser, opens exactly one mailto URL and puts the
    // full expanded text on the clipboard. It also marks the record as contacted. The subject in
    // the URL is the article, then " --- Artikelnummer ", then the number, percent-encoded.
    void chooser_handsTheMailToTheDefaultClientAndMarks()
    {
        Running app;
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        QVERIFY(chooser && !chooser->isVisible());
        QCOMPARE(chooser->title(), QStringLiteral("Mailtext für Standart-Client auswählen:"));
        app.Select("11");
        // The seller's templates are used because auction 11 has role V.
        chooser->Fill(mailtemplates::TemplateNamesForRole(mailtemplates::TemplateFolder(), "V"));
        chooser->show();
        QCOMPARE(chooser->List()->currentText(), mailtemplates::ChoosePrompt());
        const int index = chooser->List()->findText("Zahlungserinnerung.emv");
        QVERIFY(index >= 0);
        emit chooser->List()->activated(index);

        QVERIFY(!chooser->isVisible());
        QCOMPARE(desktop_.opener.opened.size(), 1);
        const QByteArray url = desktop_.opener.opened.first().toEncoded();
        QVERIFY2(url.startsWith("mailto:eva@example.de?Subject=Lampe%20%26%20Schirm%20---%20Artikelnummer%2011"
                                "&Body=Hallo%20Frau%20Eva%20%C3%96zt%C3%BCrk%2C%0D%0A%0D%0A"),
                 url.constData());
        QVERIFY(desktop_.clipboard.text.startsWith("Hallo Frau Eva Öztürk,\r\n\r\n"));
        QVERIFY(desktop_.clipboard.text.contains("den Betrag von 0,50 EUR"));
        QCOMPARE(Contacted("11"), QStringLiteral("Ja"));
        // The view was queried again: the recordset stands on its first record.
        QCOMPARE(app.store.Recordset().Position(), 0);
    }

    // The search button Command1 moves the recordset to 12, while the panel keeps showing 11. The
    // mail and the mark must follow the shown record, not the recordset.
    void standardClient_afterSearch_mailsAndMarksTheShownRecordOnly()
    {
        Running app;
        app.Select("11");
        // A search moves the recordset onto another record; the panel still shows 11.
        app.Find<QLineEdit>("searchBox")->setText("Buch");
        app.Find<QAbstractButton>("Command1")->click();
        QCOMPARE(app.store.Recordset().Field(ColArtikelnummer).toString(), QStringLiteral("12"));
        app.Button("cmdStandardclient")->click();
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        // The seller's texts, because the shown record is a sale.
        const int index = chooser->List()->findText("Kontaktaufnahme.emv");
        QVERIFY(index >= 0);
        emit chooser->List()->activated(index);
        QCOMPARE(desktop_.opener.opened.size(), 1);
        QVERIFY(desktop_.opener.opened.first().toEncoded().startsWith("mailto:eva@example.de?"));
        QVERIFY(desktop_.clipboard.text.startsWith("Hallo Frau Eva Öztürk,"));
        QCOMPARE(Contacted("11"), QStringLiteral("Ja"));
        QCOMPARE(Contacted("12"), QStringLiteral("Nein"));
    }

    // With the "neinst" action triggered, choosing a text still hands the mail over but leaves
    // kontaktiert at "Nein".
    void chooser_withoutAutoMarkLeavesTheRecord()
    {
        Running app;
        app.Find<QAction>("neinst")->trigger();
        app.Select("11");
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        chooser->Fill({"Kontaktaufnahme.emv"});
        // Index 0 is the single filled name, because the list holds exactly the filled names (see
        // 544).
        emit chooser->List()->activated(0);
        QCOMPARE(desktop_.opener.opened.size(), 1);
        QCOMPARE(Contacted("11"), QStringLiteral("Nein"));
    }

    // The typed but unsaved name is used in the mail text. The panel's status box is ticked along
    // with the mark, so a later save does not turn the mark back to "Nein".
    void standardClient_usesUnsavedPanelEditsAndKeepsTheMarkOnSave()
    {
        Running app;
        app.Select("11");
        auto* name = app.window.Detail()->findChild<QLineEdit*>("Name_K");
        name->setText("Eva Neu");
        app.Button("cmdStandardclient")->click();
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        emit chooser->List()->activated(chooser->List()->findText("Kontaktaufnahme.emv"));
        QVERIFY(desktop_.clipboard.text.startsWith("Hallo Frau Eva Neu,"));
        QCOMPARE(Contacted("11"), QStringLiteral("Ja"));
        // The panel still shows the record with the typed name; its box follows the mark,
        // so saving the edit keeps "Ja".
        QVERIFY(app.window.Detail()->findChild<QCheckBox*>("chkStatus0")->isChecked());
        app.Button("cmdSpeichern")->click();
        QCOMPARE(Contacted("11"), QStringLiteral("Ja"));
        QCOMPARE(fixtures::Query("SELECT Name_K FROM Einkauf WHERE Artikelnummer = '11'").value(0),
                 QStringLiteral("Eva Neu"));
    }

    // The "erlauk" action leaves the view with no records, and the button then does not open the
    // chooser.
    void standardClient_emptyViewDoesNothing()
    {
        Running app;
        app.Find<QAction>("erlauk")->trigger();
        QCOMPARE(app.store.Recordset().RecordCount(), 0);
        app.Button("cmdStandardclient")->click();
        QVERIFY(!app.Find<TemplateChooser>("stdClientChooser")->isVisible());
    }

    // With no record selected, the mail window still opens without a message box, and "-" stands
    // in each field of the subject.
    void gavelbookClient_beforeAnyRecordIsShownOpensWithDashes()
    {
        Running app;
        app.Button("cmdGavelbookclient")->click();
        QVERIFY(desktop_.messages.shown.isEmpty());
        QWidget* mail = app.Find<QWidget>("email");
        QVERIFY(mail && mail->isVisible());
        QCOMPARE(mail->findChild<QLineEdit*>("betreff")->text(), QStringLiteral("Artikelnummer: - - -"));
    }

    // A real SMTP server stores what it accepts in the temporary folder. The reply timeout is set
    // in the config before the window is created.
    void gavelbookClient_sendsAndMarksTheRecord()
    {
        RealSmtpServer server(dir_->filePath("mail"));
        QVERIFY(server.port);
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        Running app;
        app.window.Sender().ownName = "Ich Selbst";
        app.window.Sender().sendEmail = "ich@example.de";
        app.window.Sender().smtpServer = server.Address();
        app.Select("11");
        app.Button("cmdGavelbookclient")->click();
        QWidget* mail = app.Find<QWidget>("email");
        QVERIFY(mail);
        // With "kontrollmail" cleared, exactly one message is expected to reach the server.
        mail->findChild<QCheckBox*>("kontrollmail")->setChecked(false);
        mail->findChild<QAbstractButton*>("sendButton")->click();
        QVERIFY(!mail->isVisible());
        QCOMPARE(server.Messages().size(), 1);
        QCOMPARE(server.Envelope(1).value("to").toArray().first().toString(), QStringLiteral("eva@example.de"));
        QCOMPARE(Contacted("11"), QStringLiteral("Ja"));
        QVERIFY(app.window.Detail()->findChild<QCheckBox*>("chkStatus0")->isChecked());
    }

    // Clearing the article label makes the panel value empty, so the NoData message box appears
    // and no "email" window is created.
    void gavelbookClient_emptyPanelValueIsRefused()
    {
        Running app;
        app.Select("11");
        auto* article = app.window.Detail()->findChild<QLabel*>("Artikel");
        QVERIFY(article);
        article->clear();
        app.Button("cmdGavelbookclient")->click();
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().title, mailto::NoDataTitle());
        QCOMPARE(desktop_.messages.shown.first().text, mailto::NoDataMessage());
        QVERIFY(!app.Find<QWidget>("email"));
    }

    // Cancelling only hides the chooser and opens no URL.
    void cancelHidesTheChooser()
    {
        Running app;
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        chooser->show();
        chooser->findChild<QAbstractButton*>("cmdAbbrechen")->click();
        QVERIFY(!chooser->isVisible());
        QVERIFY(desktop_.opener.opened.isEmpty());
    }

    // Role V gets the .emv texts and role K gets the .emk texts. Role "?" gets an empty list.
    void standardClientButton_fillsTheChooserByRole_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("seller") << "11"
                                << QStringList{"Kontaktaufnahme.emv", "Ware verschickt.emv", "Zahlung erhalten.emv",
                                               "Zahlungserinnerung.emv"};
        QTest::newRow("buyer") << "12" << QStringList{"Kontaktaufnahme.emk", "Ware erhalten.emk", "Zahlung gesendet.emk"};
        QTest::newRow("other role") << "13" << QStringList{};
    }
    // The button is enabled before any selection. Even for role "?" the chooser is shown, with the
    // prompt as its current text.
    void standardClientButton_fillsTheChooserByRole()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, names);
        Running app;
        QAbstractButton* button = app.Button("cmdStandardclient");
        QVERIFY(button && button->isEnabled());
        app.Select(number);
        button->click();
        auto* chooser = app.Find<TemplateChooser>("stdClientChooser");
        QVERIFY(chooser->isVisible());
        QStringList shown;
        for (int i = 0; i < chooser->List()->count(); ++i)
            shown << chooser->List()->itemText(i);
        QCOMPARE(shown, names);
        QCOMPARE(chooser->List()->currentText(), mailtemplates::ChoosePrompt());
    }

    // The mail text starts with the salutation and name of the selected record. A second click
    // must not create a second mail window.
    void gavelbookClientButton_opensTheMailWindowOnce()
    {
        Running app;
        QAbstractButton* button = app.Button("cmdGavelbookclient");
        QVERIFY(button && button->isEnabled());
        app.Select("11");
        button->click();
        QWidget* mail = app.Find<QWidget>("email");
        QVERIFY(mail && mail->isVisible());
        QVERIFY(mail->findChild<QPlainTextEdit*>("mailText")->toPlainText().startsWith("Hallo Frau Eva Öztürk,"));
        button->click();
        QCOMPARE(app.window.findChildren<QWidget*>("email").size(), 1);
    }
};

// QTEST_MAIN rather than the GUI-less form, because these tests create widgets.
QTEST_MAIN(CorrespondenceTest)
#include "tst_correspondence.moc"
