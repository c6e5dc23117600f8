/*
 * Drives the template editor window through its named actions and its Text1 box, with a
 * TestDesktop that hands out queued file names and records the messages shown. Each test gets a
 * fresh temporary folder, and paths::Initialise points the program's data and config folders into
 * it, so templates live in data/Texte. A test queues names in desktop_.dialogs.names in the order
 * the dialogs will ask for them. A trigger with no name queued acts as a cancelled dialog. The
 * tests check line breaks on load and save, appending on a second load, the encoding chosen on
 * save, failure messages and quitting.
 */
#include "paths.h"
#include "templateeditor.h"
#include "templates.h"
#include "testseams.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

class TemplateEditorTest : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup, so every test starts with an empty data folder.
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;

    // Every file a test writes or reads lies in data/Texte, the folder init creates beneath the
    // temporary root.
    QString Path(const QString& name) const { return dir_->filePath("data/Texte/" + name); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name)
    {
        QFile f(Path(name));
        // A file that cannot be opened reads as "<missing>", so a comparison fails with a visible
        // marker instead of matching empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Actions are found by object name, so a test can run a menu command without opening the menu.
    static void Trigger(TemplateEditor& e, const char* name) { e.findChild<QAction*>(name)->trigger(); }
    static QString Text(TemplateEditor& e) { return e.findChild<QPlainTextEdit*>("Text1")->toPlainText(); }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        // This must run before an editor is built, because TemplateFolder has to resolve to the
        // data/Texte folder that the loadAndSave test lists.
        paths::Initialise(dir_->filePath("data"), dir_->filePath("config"));
        QDir().mkpath(dir_->filePath("data/Texte"));
        // Assigning a default-constructed desktop clears the names, answers and messages left by
        // the previous test before Install hooks it in again.
        desktop_ = {};
        desktop_.Install();
    }
    void cleanup() { delete dir_; }

    void window_nameTitleAndFilter()
    {
        TemplateEditor e;
        QCOMPARE(e.objectName(), QStringLiteral("Form3"));
        QCOMPARE(e.windowTitle(), QStringLiteral("Text des E-Mails als Verkäufer"));
        QVERIFY(Text(e).isEmpty());
        Trigger(e, "mnuLaden");
        // Opening the load dialog hands it exactly one filter string, FileFilter().
        QCOMPARE(desktop_.dialogs.filters, QStringList{TemplateEditor::FileFilter()});
        QVERIFY(TemplateEditor::FileFilter().startsWith("*.emv (Verkäufer) (*.emv);;"));
    }

    void loadAndSave_addsOneEmptyLinePerCycle()
    {
        Write("a.emv", "a\r\nb\r\n");
        TemplateEditor e;
        desktop_.dialogs.names << Path("a.emv") << Path("b.emk");
        Trigger(e, "mnuLaden");
        // The CR LF breaks in the file arrive as bare line feeds in the text box.
        QCOMPARE(Text(e), QStringLiteral("a\nb\n"));
        Trigger(e, "mnuSpeichern");
        // Saving turns each line feed back into CR LF and then adds one more CR LF, so every load
        // and save cycle makes the file one empty line longer.
        QCOMPARE(Read("b.emk"), QByteArray("a\r\nb\r\n\r\n"));
        // Saved into Texte with ".emk", it is a buyer template from now on.
        QCOMPARE(mailtemplates::TemplateNamesForRole(mailtemplates::TemplateFolder(), "K"), QStringList{"b.emk"});
    }

    void load_secondFileIsAppended()
    {
        Write("a.emv", "erste\r\n");
        Write("b.emv", "zweite\rdritte\r");
        TemplateEditor e;
        desktop_.dialogs.names << Path("a.emv") << Path("b.emv");
        Trigger(e, "mnuLaden");
        Trigger(e, "mnuLaden");
        // A lone CR also ends a line, and the second load appends its lines after the text already
        // shown instead of replacing it.
        QCOMPARE(Text(e), QStringLiteral("erste\nzweite\ndritte\n"));
    }

    void cancelledDialogsChangeNothing()
    {
        Write("a.emv", "alt\r\n");
        TemplateEditor e;
        e.findChild<QPlainTextEdit*>("Text1")->setPlainText("getippt");
        Trigger(e, "mnuLaden");   // no name queued: cancelled
        Trigger(e, "mnuSpeichern");
        QCOMPARE(Text(e), QStringLiteral("getippt"));
        QCOMPARE(Read("a.emv"), QByteArray("alt\r\n"));
        // Neither the cancelled load nor the cancelled save shows a message or touches the text or
        // the file.
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void save_umlautsAsWindows1252_othersAsUtf8()
    {
        TemplateEditor e;
        auto* text = e.findChild<QPlainTextEdit*>("Text1");
        text->setPlainText("Grüße €");
        desktop_.dialogs.names << Path("w.emv") << Path("u.emv");
        Trigger(e, "mnuSpeichern");
        // This text fits a single-byte Windows code page, so it is saved in that encoding with CR
        // LF added at the end.
        QCOMPARE(Read("w.emv"), QByteArray("Gr\xFC\xDF" "e \x80\r\n"));
        text->setPlainText("Łódź");
        Trigger(e, "mnuSpeichern");
        // Text with characters outside that code page is saved as UTF-8, and ReadTemplate still
        // reads it back unchanged.
        QCOMPARE(Read("u.emv"), QByteArray("\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"));
        QCOMPARE(mailtemplates::ReadTemplate(Path("u.emv")), QStringLiteral("Łódź\r\n"));
    }

    void save_failureIsReported()
    {
        TemplateEditor e;
        e.findChild<QPlainTextEdit*>("Text1")->setPlainText("Text");
        // The folders in this path do not exist, so the file cannot be opened, and exactly one
        // message starting with SaveFailedMessage() is expected.
        desktop_.dialogs.names << dir_->filePath("fehlt/ordner/x.emv");
        Trigger(e, "mnuSpeichern");
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QVERIFY(desktop_.messages.shown.first().text.startsWith(TemplateEditor::SaveFailedMessage()));
    }

    void quit_closesWithoutAsking()
    {
        TemplateEditor e;
        e.show();
        e.findChild<QPlainTextEdit*>("Text1")->setPlainText("ungespeichert");
        // Unsaved text gets no prompt: the window is hidden and no message appears.
        Trigger(e, "mnuBeenden");
        QVERIFY(!e.isVisible());
        QVERIFY(desktop_.messages.shown.isEmpty());
    }
};

QTEST_MAIN(TemplateEditorTest)
#include "tst_templateeditor.moc"
