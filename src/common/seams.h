#pragma once

#include <QString>
#include <QUrl>

// Every message box, question, file dialog, clipboard access and "open this address"
// goes through one of these small interfaces. The windows install the GUI versions
// (QMessageBox, QFileDialog, QClipboard, QDesktopServices); tests install versions
// that record what was shown and answer from a queue.
namespace seams {

enum class Icon { None, Information, Warning, Critical, Question };

/** The application's title, used where a message box has no title of its own. */
QString AppTitle();

class Messages {
public:
    virtual ~Messages() = default;
    /** A notice with one OK button. An empty title means the application's title. */
    virtual void Show(const QString& title, const QString& text, Icon icon = Icon::None) = 0;
    /** A Yes/No question with the question icon; true for Yes. */
    virtual bool Ask(const QString& title, const QString& text) = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    /** Filters use Qt's form ("Vorlagen (*.emv);;..."). An empty result means cancelled. */
    virtual QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString ExistingDirectory(const QString& caption, const QString& dir) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void Clear() = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /** Hands the address to the desktop; returns whether the desktop accepted it. */
    virtual bool Open(const QUrl& url) = 0;
};

/** The installed implementations. Before anything is installed, a silent fallback answers. */
Messages& messages();
FileDialogs& fileDialogs();
Clipboard& clipboard();
UrlOpener& urlOpener();

/** Installs implementations; a null pointer keeps the current one. Ownership stays with the caller. */
void Install(Messages* m, FileDialogs* f, Clipboard* c, UrlOpener* u);

} // namespace seams
