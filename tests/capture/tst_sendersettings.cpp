/*
 * Drives the running main window through its settings form to check how Setup.cck, the secret
 * store and the ini share the sender settings. Each test starts from a fresh temporary data
 * folder, test desktop and in-memory secret store. The app reads up to eight file lines into the
 * window's SenderSettings at start; Command1 writes the form back to the file but leaves the
 * settings untouched until Timer1, fired here by hand, reloads them and closes the form, while
 * Command2 writes nothing.
 */
#include "appconfig.h"
#include "auctionstore.h"
#include "fixtures.h"
#include "mainwindow.h"
#include "paths.h"
#include "secretstore.h"
#include "sendersettings.h"
#include "testseams.h"
#include "runningapp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A secret store that claims to keep its secrets, as the keychain does.
class KeptSecrets : public MemorySecretStore {
public:
    // The plain MemorySecretStore makes the form show memoryOnlyNote and keeps line three of an
    // old file on save; reporting persistence makes a save blank that line.
    bool Persistent() const override { return true; }
};

// Looks the form up by object name among top-level widgets, so it returns null once the form has
// closed and its deferred deletion has run.
QWidget* Form7()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form7")
            return w;
    return nullptr;
}
QLineEdit* Field(const QString& name) { return Form7()->findChild<QLineEdit*>(name); }

// Lays down the exact bytes before the app starts, so loading sees them as written.
void WriteSetup(const QByteArray& bytes)
{
    QFile f(paths::DataFile("Setup.cck"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// "<missing>" lets a file that does not exist compare unequal to any expected content, an empty
// one included.
QByteArray SetupBytes()
{
    QFile f(paths::DataFile("Setup.cck"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList Fields(const SenderSettings& s)
{
    QStringList out;
    for (int line = 1; line <= 8; ++line)
        out << sendersettings::Field(s, line);
    return out;
}
} // namespace

class SenderSettingsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;

    struct Running : RunningMainWindow {
        void OpenSettings() { window.findChild<QAction*>("eeing")->trigger(); }
        void Click(const char* button) { QTest::mouseClick(Form7()->findChild<QPushButton*>(button), Qt::LeftButton); }
        // Checks that saving armed the timer at one second, emits its timeout at once instead of
        // waiting, then flushes deferred deletes so the closed form is gone for Form7().
        void FireTimer1()
        {
            QVERIFY(window.SettingsReloadTimer().isActive());
            QCOMPARE(window.SettingsReloadTimer().interval(), 1000);
            emit window.SettingsReloadTimer().timeout({});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

private slots:
    // The data folder must exist before Running starts the app, and a new secret store per test
    // keeps passwords from carrying over between tests.
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        desktop_ = {};
        desktop_.Install();
        secrets::Install(new MemorySecretStore);
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dir_;
    }

    // Each row is the raw file and the eight fields expected: lines past the eighth are ignored,
    // missing lines leave fields empty, a lone CR ends a line, and bytes are read as Windows-1252.
    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("nine lines") << QByteArray("a@b.de\r\nole\r\n\r\nOle\r\nWeg 1\r\nBonn\r\ns@b.de\r\nsmtp.b.de\r\n\r\n")
                                    << QStringList{"a@b.de", "ole", "", "Ole", "Weg 1", "Bonn", "s@b.de", "smtp.b.de"};
        QTest::newRow("ten lines, the last two ignored")
            << QByteArray("1\r\n2\r\n\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n") << QStringList{"1", "2", "", "4", "5", "6", "7", "8"};
        QTest::newRow("three lines keep the rest") << QByteArray("a@b.de\r\nole\r\n\r\n")
                                                   << QStringList{"a@b.de", "ole", "", "", "", "", "", ""};
        // "-\r\n" is what the first start writes; loading it sets only the own address to "-".
        QTest::newRow("loader's file") << QByteArray("-\r\n") << QStringList{"-", "", "", "", "", "", "", ""};
        QTest::newRow("CR only, umlauts in Windows-1252")
            << QByteArray("x\rM\xfcller\r") << QStringList{"x", "Müller", "", "", "", "", "", ""};
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, fields);
        WriteSetup(file);
        Running app;
        QCOMPARE(Fields(app.window.Sender()), fields);
        QCOMPARE(SetupBytes(), file); // reading never writes
    }

    // The new file's "-" is not read back at start, so all fields stay empty until the form is
    // opened, and no form opens by itself.
    void firstStart_createsTheFileAndKeepsFieldsEmpty()
    {
        QVERIFY(!QFile::exists(paths::DataFile("Setup.cck")));
        Running app;
        QCOMPARE(SetupBytes(), QByteArray("-\r\n"));
        QCOMPARE(Fields(app.window.Sender()), QStringList(8, QString()));
        QVERIFY(!Form7());
    }

    void window_layoutAndMarkers()
    {
        Running app;
        QVERIFY(app.window.findChild<QAction*>("eeing")->isEnabled());
        app.OpenSettings();
        QWidget* form = Form7();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Settings"));
        QCOMPARE(form->findChild<QLabel*>("hintLabel")->text(),
                 QString("Bitte füllen Sie die Felder die mit einem \"#\" markiert sind aus und lassen die anderen, wenn "
                         "nicht benötigt, aus."));
        QCOMPARE(form->findChild<QLabel*>("personalHeading")->text(), QString("Persönliche Angaben:"));
        QCOMPARE(form->findChild<QLabel*>("mailNote")->text(),
                 QString("Diese wird für den E-Mail-Versand verwendet !!! ACHTUNG: Der interne Mail-Client funktioniert "
                         "nicht mit einem AOL-Account !!!"));
        const QStringList labels = {"E-Mail Adresse:", "EBay-Name:", "EBay-Passwort:", "Name:",
                                    "Strasse:",        "Ort:",       "E-Mail:",        "SMTP-Server:"};
        for (int line = 1; line <= 8; ++line) {
            QLineEdit* field = Field(QString("Text%1").arg(line));
            QCOMPARE(field->text(), QString("-"));
            QLabel* caption = nullptr;
            for (QLabel* l : form->findChildren<QLabel*>())
                if (l->buddy() == field)
                    caption = l;
            QCOMPARE(caption->text(), labels.at(line - 1));
            QCOMPARE(form->findChild<QLabel*>(QString("Text%1Marker").arg(line))->text(), QString("#"));
            QCOMPARE(field->isVisible(), line != 3);
        }
        QCOMPARE(Field("Text3")->echoMode(), QLineEdit::Password);
        QCOMPARE(Field("ebayPasswordBox")->echoMode(), QLineEdit::Password);
        QCOMPARE(Field("smtpPasswordBox")->echoMode(), QLineEdit::Password);
        QVERIFY(Field("ebayPasswordBox")->isVisible());
        QVERIFY(form->findChild<QLabel*>("memoryOnlyNote")); // the test store keeps nothing
        QCOMPARE(form->findChild<QPushButton*>("Command1")->text(), QString("Speichern"));
        QCOMPARE(form->findChild<QPushButton*>("Command2")->text(), QString("Abbrechen"));
    }

    // Saving the untouched form writes eight "-" lines and one empty line; after Timer1 the timer
    // is stopped and the form closed.
    void saveAtOnce_writesEightDashes()
    {
        Running app;
        app.OpenSettings();
        app.Click("Command1");
        QCOMPARE(SetupBytes(), QByteArray("-\r\n").repeated(8) + "\r\n");
        // Opening read the loader's "-" as the own address; the saved values come with Timer1.
        QCOMPARE(Fields(app.window.Sender()), (QStringList{"-", "", "", "", "", "", "", ""}));
        app.FireTimer1();
        QCOMPARE(Fields(app.window.Sender()), QStringList(8, "-"));
        QVERIFY(!app.window.SettingsReloadTimer().isActive());
        QVERIFY(!Form7());
    }

    void saveTypedValues_reachTheSenderSettingsAfterTimer1()
    {
        WriteSetup("a@b.de\r\nole\r\n\r\n");
        Running app;
        app.OpenSettings();
        QCOMPARE(Field("Text1")->text(), QString("a@b.de"));
        QCOMPARE(Field("Text4")->text(), QString("-")); // a three-line file in a fresh window
        Field("Text4")->setText("Ole Sammler");
        Field("Text8")->setText("");
        app.Click("Command1");
        QCOMPARE(SetupBytes(), QByteArray("a@b.de\r\nole\r\n\r\nOle Sammler\r\n-\r\n-\r\n-\r\n\r\n\r\n"));
        app.FireTimer1();
        QCOMPARE(Fields(app.window.Sender()), (QStringList{"a@b.de", "ole", "", "Ole Sammler", "-", "-", "-", ""}));
    }

    // A value pasted with its line end must not push the following fields into other lines.
    void pastedLineBreaks_keepEveryFieldOnItsLine()
    {
        Running app;
        app.OpenSettings();
        Field("Text1")->setText("neu@b.de\r\n");
        Field("Text2")->setText("\nole");
        Field("Text5")->setText("Weg 1\r\n12345 Bonn\r");
        app.Click("Command1");
        // Leading and trailing line breaks are dropped and an inner one becomes a single blank, so
        // the file keeps its nine lines.
        QCOMPARE(SetupBytes(), QByteArray("neu@b.de\r\nole\r\n-\r\n-\r\nWeg 1 12345 Bonn\r\n-\r\n-\r\n-\r\n\r\n"));
        app.FireTimer1();
        QCOMPARE(app.window.Sender().ownEmail, QString("neu@b.de"));
        QCOMPARE(app.window.Sender().ebayName, QString("ole"));
        QCOMPARE(app.window.Sender().ownStreet, QString("Weg 1 12345 Bonn"));
    }

    void cancel_writesNothing()
    {
        WriteSetup("a@b.de\r\n");
        Running app;
        app.OpenSettings();
        Field("Text1")->setText("neu@b.de");
        app.Click("Command2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Form7());
        QCOMPARE(SetupBytes(), QByteArray("a@b.de\r\n"));
        QCOMPARE(app.window.Sender().ownEmail, QString("a@b.de"));
        QVERIFY(!app.window.SettingsReloadTimer().isActive());
    }

    // With a persistent store both passwords go to the store and never into Setup.cck, the SMTP
    // user goes to the ini key smtp/userName, and reopening the form fills the three boxes back
    // from there.
    void credentials_goToTheSecretStoreAndTheIni()
    {
        secrets::Install(new KeptSecrets);
        Running app;
        app.OpenSettings();
        Field("ebayPasswordBox")->setText("geheim");
        Field("smtpUserBox")->setText("ole");
        Field("smtpPasswordBox")->setText("smtp-geheim");
        app.Click("Command1");
        QVERIFY(!SetupBytes().contains("geheim"));
        QCOMPARE(secrets::Store().Read(secrets::kEbayPassword), QString("geheim"));
        QCOMPARE(secrets::Store().Read(secrets::kSmtpPassword), QString("smtp-geheim"));
        QCOMPARE(appconfig::Value("smtp/userName"), QString("ole"));
        app.FireTimer1();
        QCOMPARE(app.window.Sender().ebayPassword, QString("geheim"));
        app.OpenSettings();
        QCOMPARE(Field("ebayPasswordBox")->text(), QString("geheim"));
        QCOMPARE(Field("smtpUserBox")->text(), QString("ole"));
        QCOMPARE(Field("smtpPasswordBox")->text(), QString("smtp-geheim"));
    }

    void passwordOfAnOldFile_movesToTheKeychain_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QByteArray>("lineThreeAfterSave");
        QTest::newRow("keychain") << true << QByteArray("");
        QTest::newRow("memory only keeps the file's line") << false << QByteArray("alt-geheim");
    }
    // An old file's line three is read as the eBay password at start and copied into whichever
    // store is installed; saving blanks that line only for a persistent store, and the password
    // survives Timer1's reload either way.
    void passwordOfAnOldFile_movesToTheKeychain()
    {
        QFETCH(bool, kept);
        QFETCH(QByteArray, lineThreeAfterSave);
        if (kept)
            secrets::Install(new KeptSecrets);
        WriteSetup("a@b.de\r\nole\r\nalt-geheim\r\n");
        Running app;
        QCOMPARE(app.window.Sender().ebayPassword, QString("alt-geheim"));
        QCOMPARE(secrets::Store().Read(secrets::kEbayPassword), QString("alt-geheim"));
        app.OpenSettings();
        app.Click("Command1");
        // Lines end in CR LF, so splitting at LF leaves the CR on line three.
        QCOMPARE(SetupBytes().split('\n').value(2), lineThreeAfterSave + "\r");
        app.FireTimer1();
        QCOMPARE(app.window.Sender().ebayPassword, QString("alt-geheim"));
    }

    // Without a keychain the old file keeps its line 3; a password typed since must still win.
    void newPasswordWithoutKeychain_isNotUndoneByTheOldLine()
    {
        WriteSetup("a@b.de\r\nole\r\nalt-geheim\r\n");
        Running app;
        app.OpenSettings();
        Field("ebayPasswordBox")->setText("neu-geheim");
        app.Click("Command1");
        // Timer1 reloads a file whose line three still holds the old password, yet the typed one
        // must remain in the settings.
        app.FireTimer1();
        QVERIFY(!SetupBytes().contains("neu-geheim"));
        QCOMPARE(app.window.Sender().ebayPassword, QString("neu-geheim"));
        app.OpenSettings();
        QCOMPARE(Field("ebayPasswordBox")->text(), QString("neu-geheim"));
        QCOMPARE(app.window.Sender().ebayPassword, QString("neu-geheim"));
    }
};

QTEST_MAIN(SenderSettingsTest)
#include "tst_sendersettings.moc"
