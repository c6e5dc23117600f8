/*
 * Implements the template editor window: a non-wrapping plain-text field as the central widget and
 * a Datei menu whose actions call Load, Save or close. Load and Save both take their path from the
 * shared file dialogs, starting in the template folder with the seller/buyer filter. Load appends
 * the read lines to the field. Save writes the field with CR LF line ends and reports a failure
 * through the shared message box.
 */
#include "templateeditor.h"

#include "seams.h"
#include "templates.h"
#include "textfile.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>

TemplateEditor::TemplateEditor(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Text des E-Mails als Verkäufer"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(text_);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("mnuDatei"));
    // Adds one menu action with object name, caption and shortcut and connects it to a member
    // slot. Beenden is added by hand because it connects to QWidget::close instead.
    auto add = [&](const char* name, const QString& caption, QKeySequence key, void (TemplateEditor::*slot)()) {
        QAction* action = file->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
    };
    add("mnuLaden", QStringLiteral("&Laden"), QKeySequence::Open, &TemplateEditor::Load);
    add("mnuSpeichern", QStringLiteral("&Speichern"), QKeySequence::Save, &TemplateEditor::Save);
    QAction* quit = file->addAction(QStringLiteral("&Beenden"));
    quit->setObjectName(QStringLiteral("mnuBeenden"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    resize(640, 480);
}

QString TemplateEditor::FileFilter()
{
    return QStringLiteral("*.emv (Verkäufer) (*.emv);;*.emk (Käufer) (*.emk)");
}

QString TemplateEditor::SaveFailedMessage()
{
    return QStringLiteral("Der Text konnte nicht gespeichert werden:\r\n");
}

void TemplateEditor::Load()
{
    const QString path =
        seams::fileDialogs().OpenFileName(QStringLiteral("Laden"), mailtemplates::TemplateFolder(), FileFilter());
    // No path chosen ends the load with the field unchanged.
    if (path.isEmpty())
        return;
    QStringList lines;
    // A file that cannot be read also ends the load silently, without a message.
    if (!textfile::ReadLines(path, &lines))
        return;
    // A second load appends after what the field already holds.
    QString added;
    for (const QString& line : std::as_const(lines))
        added += line + u'\n';
    text_->setPlainText(text_->toPlainText() + added);
    text_->moveCursor(QTextCursor::End);
}

void TemplateEditor::Save()
{
    const QString path =
        seams::fileDialogs().SaveFileName(QStringLiteral("Speichern"), mailtemplates::TemplateFolder(), FileFilter());
    if (path.isEmpty())
        return;
    QString text = text_->toPlainText();
    // The field holds LF line ends; each becomes CR LF, and one more CR LF is added, so "a\nb" is
    // written as "a\r\nb\r\n".
    text.replace(u'\n', QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    QString error;
    bool written;
    // Windows-1252 where it holds every character; otherwise UTF-8, which the reader also takes.
    if (textfile::EncodeWindows1252(text).count('?') == text.count(u'?')) {
        written = textfile::WriteText(path, text, &error);
    } else {
        QSaveFile file(path);
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // as it was.
        written = file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
        if (!written)
            error = file.errorString();
    }
    if (!written)
        seams::messages().Show(QString(), SaveFailedMessage() + error, seams::Icon::Warning);
}
