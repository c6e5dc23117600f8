/*
 * Drives the mail dialogue through its widgets, found by object name, against a temporary data
 * folder holding template files and a test desktop that records clipboard writes and message
 * boxes. Each test builds the window through a context whose callbacks read the fixture's fields
 * when called. A test can therefore change role, panel values or sender settings after
 * construction, and the next Open or template choice sees them. Sending is checked against either
 * a real SMTP server that stores what it receives, or a scripted one whose replies each test bends
 * to force one failure. The afterSent callback counts successful sends in marks_.
 */
#include "appconfig.h"
#include "mailwindow.h"
#include "paths.h"
#include "secretstore.h"
#include "smtpclient.h"
#include "smtptestservers.h"
#include "testseams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class MailWindowTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init and deleted in cleanup, so each test starts with empty data and config
    // folders.
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;
    mailtemplates::TemplateValues values_;
    QString role_;
    SenderSettings sender_;
    int marks_ = 0;

    void WriteTemplate(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir_->filePath("data/Texte/" + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The lambdas capture this rather than copies, so values are read at each call.
    // Delete-on-close is switched off so that closing only hides the window and the unique_ptr in
    // each test stays its only owner; tests then use isVisible to see whether it closed.
    MailWindow* NewWindow()
    {
        MailWindowContext c;
        c.panelValues = [this] { return values_; };
        c.role = [this] { return role_; };
        c.sender = [this] { return sender_; };
        c.afterSent = [this] { ++marks_; };
        auto* w = new MailWindow(c);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    // findChild returns null when no child has that name, and the helpers below dereference it, so
    // a renamed widget crashes the test instead of failing a comparison.
    template <typename T> static T* Find(QWidget* w, const char* name) { return w->findChild<T*>(name); }
    static QString Text(QWidget* w, const char* name) { return Find<QLineEdit>(w, name)->text(); }
    static QString Body(QWidget* w) { return Find<QPlainTextEdit>(w, "mailText")->toPlainText(); }
    QStringList Shown() const { return desktop_.messages.Texts(); }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        paths::Initialise(dir_->filePath("data"), dir_->filePath("config"));
        QDir().mkpath(dir_->filePath("data/Texte"));
        QDir().mkpath(dir_->filePath("config"));
        // A short reply timeout keeps scripted failures quick; tests with a real or deliberately
        // silent server raise it again.
        appconfig::SetValue("smtp/replyTimeoutMs", "400");
        secrets::Install(new MemorySecretStore);
        desktop_ = {};
        desktop_.Install();
        // Files ending in .emv serve role V and .emk role K, as the tests below show. Placeholders
        // in parentheses are filled from values_; for example, the expected text shows (G)
        // becoming 16,50 from price 12,5 and shipping 4.
        WriteTemplate("Kontaktaufnahme.emv", "Hallo (AR) (N),\r\nSie haben (AB) gekauft: (G) EUR.\r\n");
        WriteTemplate("Zahlung erhalten.emv", "Danke (N), (K) sind da.\r\n");
        WriteTemplate("anmahnung.emv", "x\r\n");
        WriteTemplate("Kontaktaufnahme.emk", "Guten Tag (N),\r\nich habe (AN) ersteigert.\r\n");
        values_ = {};
        values_.name = "Jürgen Meier";
        values_.salutation = "Herr";
        values_.article = "Taschenuhr";
        values_.articleNumber = "4711";
        values_.price = "12,5";
        values_.shipping = "4";
        values_.email = "meier@example.de";
        role_ = "V";
        sender_ = {};
        sender_.ownName = "Ich Selbst";
        sender_.sendEmail = "ich@example.de";
        sender_.smtpServer = "127.0.0.1:1";
        marks_ = 0;
    }
    void cleanup() { delete dir_; }

    void open_sellerGetsDefaultTemplateEverywhere()
    {
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        w->show();
        // Open loads the Kontaktaufnahme template for the role and copies its expansion with CRLF
        // line ends to the clipboard. It also shows the expansion in the editor, whose plain text
        // compares with LF line ends.
        QCOMPARE(w->objectName(), QStringLiteral("email"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Internes Mail"));
        const QString expanded = "Hallo Herr Jürgen Meier,\r\nSie haben Taschenuhr gekauft: 16,50 EUR.\r\n";
        QCOMPARE(desktop_.clipboard.text, expanded);
        QCOMPARE(Body(w.get()), QString(expanded).replace("\r\n", "\n"));
        auto* list = Find<QComboBox>(w.get(), "templateList");
        // Only the role's three .emv files are listed, with lower-case anmahnung before both
        // capitalised names. No template is preselected, so the box shows the choose prompt.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("anmahnung.emv"));
        QCOMPARE(list->itemText(2), QStringLiteral("Zahlung erhalten.emv"));
        QCOMPARE(list->currentText(), mailtemplates::ChoosePrompt());
        QCOMPARE(Text(w.get(), "eigenerName"), QStringLiteral("Ich Selbst"));
        QCOMPARE(Text(w.get(), "eigeneEmailadresse"), QStringLiteral("ich@example.de"));
        QCOMPARE(Text(w.get(), "SMTP"), QStringLiteral("127.0.0.1:1"));
        // After Open the whole SMTP field is selected.
        QCOMPARE(Find<QLineEdit>(w.get(), "SMTP")->selectedText(), QStringLiteral("127.0.0.1:1"));
        QCOMPARE(Text(w.get(), "empfaengerName"), QStringLiteral("Jürgen Meier"));
        QCOMPARE(Text(w.get(), "empfaengerEmail"), QStringLiteral("meier@example.de"));
        QCOMPARE(Text(w.get(), "betreff"), QStringLiteral("Artikelnummer: 4711 - Taschenuhr"));
        QVERIFY(Find<QCheckBox>(w.get(), "kontrollmail")->isChecked());
        QCOMPARE(Text(w.get(), "kontrollName"), QStringLiteral("Ich Selbst"));
        QCOMPARE(Text(w.get(), "kontrollEmail"), QStringLiteral("ich@example.de"));
        auto* progress = Find<QProgressBar>(w.get(), "progressBar");
        QCOMPARE(progress->value(), 0);
        // The progress bar starts empty and takes its maximum from the client that drives it.
        QCOMPARE(progress->maximum(), w->Client().ProgressMaximum());
    }

    void open_buyerAndOtherRoles()
    {
        // Role K takes the .emk template, where (AN) expands to the article number 4711.
        role_ = "K";
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        QCOMPARE(Body(w.get()), QStringLiteral("Guten Tag Jürgen Meier,\nich habe 4711 ersteigert.\n"));
        QCOMPARE(Find<QComboBox>(w.get(), "templateList")->count(), 1);

        // An unknown role gets no template: body, clipboard and list are empty, yet the subject is
        // still built from article number and article. The same window is reused, so Open refills
        // every field.
        role_ = "X";
        w->Open();
        QCOMPARE(Body(w.get()), QString());
        QCOMPARE(desktop_.clipboard.text, QString());
        QCOMPARE(Find<QComboBox>(w.get(), "templateList")->count(), 0);
        QCOMPARE(Text(w.get(), "betreff"), QStringLiteral("Artikelnummer: 4711 - Taschenuhr"));
    }

    void chooseTemplate_replacesBodyAndRecipientButNotClipboard()
    {
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        const int sets = desktop_.clipboard.sets;
        Find<QLineEdit>(w.get(), "empfaengerName")->setText("getippt");
        // Changed after Open to show that choosing a template reads the panel values anew: (K)
        // then yields EUR 20.
        values_.price = "20";
        auto* list = Find<QComboBox>(w.get(), "templateList");
        list->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt raises only on a user's choice, so the
        // test emits it to reach the window's handler.
        emit list->activated(2);
        QCOMPARE(Body(w.get()), QStringLiteral("Danke Jürgen Meier, EUR 20 sind da.\n"));
        // The typed recipient name is overwritten from the panel values. The clipboard set count
        // stays unchanged, because only Open writes the clipboard.
        QCOMPARE(Text(w.get(), "empfaengerName"), QStringLiteral("Jürgen Meier"));
        QCOMPARE(desktop_.clipboard.sets, sets);
    }

    void controlCopyBox_refillsFromSettings()
    {
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        auto* box = Find<QCheckBox>(w.get(), "kontrollmail");
        Find<QLineEdit>(w.get(), "kontrollName")->setText("anders");
        // Unchecking clears both control fields, and checking again refills them from the sender
        // settings, discarding the typed name.
        box->setChecked(false);
        QCOMPARE(Text(w.get(), "kontrollName"), QString());
        QCOMPARE(Text(w.get(), "kontrollEmail"), QString());
        box->setChecked(true);
        QCOMPARE(Text(w.get(), "kontrollName"), QStringLiteral("Ich Selbst"));
        QCOMPARE(Text(w.get(), "kontrollEmail"), QStringLiteral("ich@example.de"));
    }

    void send_partnerAndControlCopyArriveThenWindowCloses()
    {
        RealSmtpServer server(dir_->filePath("mail"));
        appconfig::SetValue("smtp/replyTimeoutMs", "10000"); // a real server under load may be slow
        QVERIFY(server.port);
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        w->show();
        // The appended lines start with a dot, to show that the stored body matches the editor
        // text line for line.
        Find<QPlainTextEdit>(w.get(), "mailText")->appendPlainText(".\n.Punkt am Anfang");
        QTest::mouseClick(Find<QPushButton>(w.get(), "sendButton"), Qt::LeftButton);
        // Two success boxes: the partner mail, then the control copy to the sender. Both sends run
        // afterSent, and the window closes afterwards.
        QCOMPARE(Shown(), (QStringList{SmtpClient::SentMessage(), SmtpClient::SentMessage()}));
        QCOMPARE(marks_, 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(server.Messages().size(), 2);
        // Envelope numbering starts at 1, while Messages() is a zero-based list, so Envelope(2)
        // and Messages().at(1) both describe the control copy addressed to the sender's own name.
        QCOMPARE(server.Envelope(1).value("to").toArray().first().toString(), QStringLiteral("meier@example.de"));
        QCOMPARE(server.Envelope(2).value("to").toArray().first().toString(), QStringLiteral("ich@example.de"));
        // LF line ends become CRLF and a final CRLF is added. The empty line comes from
        // appendPlainText starting a new paragraph after the template's closing line break.
        const QString expectedBody = "Hallo Herr Jürgen Meier,\r\nSie haben Taschenuhr gekauft: 16,50 EUR.\r\n\r\n.\r\n"
                                     ".Punkt am Anfang\r\n";
        for (const QByteArray& message : server.Messages()) {
            const auto [headers, body] = SplitMessage(message);
            QCOMPARE(QString::fromUtf8(body), expectedBody);
            QCOMPARE(HeaderValue(headers, "Subject"), QByteArray("Artikelnummer: 4711 - Taschenuhr"));
        }
        QCOMPARE(HeaderValue(SplitMessage(server.Messages().at(1)).first, "To"),
                 QByteArray("Ich Selbst <ich@example.de>"));
    }

    void send_withoutControlCopySendsOne()
    {
        RealSmtpServer server(dir_->filePath("mail"));
        appconfig::SetValue("smtp/replyTimeoutMs", "10000"); // a real server under load may be slow
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        // With the control copy off there is a single send, and afterSent runs once.
        Find<QCheckBox>(w.get(), "kontrollmail")->setChecked(false);
        w->SendClicked();
        QCOMPARE(server.Messages().size(), 1);
        QCOMPARE(marks_, 1);
    }

    void send_partnerFailsKeepsWindowOpenAndSendsNoCopy()
    {
        ScriptedSmtpServer server;
        // Every RCPT gets 550, so the partner mail fails at its recipient.
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            if (line.startsWith("RCPT"))
                return {"550 no such user\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        w->show();
        w->SendClicked();
        // The window stays open with the wrong-reply status in its label. No copy is tried (one
        // connection), no box is shown and afterSent is not called.
        QVERIFY(w->isVisible());
        QCOMPARE(marks_, 0);
        QCOMPARE(server.connections, 1);
        QCOMPARE(Find<QLabel>(w.get(), "statusLabel")->text(), SmtpClient::WrongReplyStatus());
        QCOMPARE(Shown(), QStringList{});
    }

    void send_failedControlCopyStillCloses()
    {
        ScriptedSmtpServer server;
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            // Only the control copy's recipient is refused, so the partner mail succeeds.
            if (line == "RCPT TO:<ich@example.de>")
                return {"550 no such user\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        w->show();
        w->SendClicked();
        // The partner's success alone closes the window and shows one box. The copy's failure
        // neither keeps it open nor adds a box.
        QVERIFY(!w->isVisible());
        QCOMPARE(marks_, 1);
        QCOMPARE(server.connections, 2);
        QCOMPARE(Shown(), QStringList{SmtpClient::SentMessage()});
    }

    void close_duringSendEndsTheDialogue()
    {
        ScriptedSmtpServer server;
        // An empty greeting keeps the server silent, so the client waits. With a 10 s timeout,
        // only the close can end the wait before the 5 s check.
        server.greeting = {};
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        w->show();
        // The timer fires inside the event processing that SendClicked runs while waiting for the
        // reply.
        QTimer::singleShot(100, w.get(), &QWidget::close);
        QElapsedTimer t;
        t.start();
        w->SendClicked();
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(!w->isVisible());
        // Closing stops the client without counting a success or showing a box.
        QVERIFY(!w->Client().IsSending());
        QCOMPARE(marks_, 0);
        QCOMPARE(Shown(), QStringList{});
    }

    void send_secondClickWhileSendingIsIgnored()
    {
        ScriptedSmtpServer server;
        sender_.smtpServer = server.Address();
        std::unique_ptr<MailWindow> w(NewWindow());
        w->Open();
        Find<QCheckBox>(w.get(), "kontrollmail")->setChecked(false);
        int clicks = 0;
        // Clicks the button once, as soon as the connection is up. The window must ignore that
        // click, keeping to one connection and one success box.
        connect(&w->Client(), &SmtpClient::status, this, [&](const QString& s) {
            if (s == QStringLiteral("Verbunden") && clicks++ == 0)
                Find<QPushButton>(w.get(), "sendButton")->click();
        });
        w->SendClicked();
        QCOMPARE(server.connections, 1);
        QCOMPARE(Shown(), QStringList{SmtpClient::SentMessage()});
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(MailWindowTest)
#include "tst_mailwindow.moc"
