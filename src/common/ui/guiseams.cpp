/*
 * Implements the seams interfaces with Qt's desktop classes and installs them. Each dialog is
 * parented to the window that is active when it opens, so it appears over that window. InstallGui
 * keeps its four objects as function-local statics, which live until the program ends and so meet
 * Install's rule that the caller owns and keeps them.
 */
#include "guiseams.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace seams {
namespace {

QMessageBox::Icon ToQt(Icon icon)
{
    // Icon::None and any value not listed fall through to NoIcon.
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class GuiMessages : public Messages {
public:
    void Show(const QString& title, const QString& text, Icon icon) override
    {
        // An empty title is replaced by the application's title. activeWindow may be null, in
        // which case the box has no parent window.
        QMessageBox box(ToQt(icon), title.isEmpty() ? AppTitle() : title, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        // Texts carry auction titles and server replies: never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool Ask(const QString& title, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, title.isEmpty() ? AppTitle() : title, text,
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        // No is the default button, so pressing Enter answers No.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

class GuiFileDialogs : public FileDialogs {
public:
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        // Qt returns an empty string when the dialog is cancelled, which matches what the
        // interface expects.
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
    }
    QString ExistingDirectory(const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
    }
};

class GuiClipboard : public Clipboard {
public:
    // Uses the application-wide clipboard, so these calls work only once QApplication exists.
    QString Text() override { return QGuiApplication::clipboard()->text(); }
    void SetText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    void Clear() override { QGuiApplication::clipboard()->clear(); }
};

class GuiOpener : public UrlOpener {
public:
    bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

void InstallGui()
{
    static GuiMessages messages;
    static GuiFileDialogs dialogs;
    static GuiClipboard clipboard;
    static GuiOpener opener;
    // Calling this again installs the same static objects once more, with no further effect.
    Install(&messages, &dialogs, &clipboard, &opener);
}

} // namespace seams
