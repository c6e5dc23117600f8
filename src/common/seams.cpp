/*
 * Provides the fallback implementations used until the windows install their own, and the pointers
 * that select the current ones. Each accessor dereferences a file-scope pointer that starts at a
 * static fallback object. Install only swaps pointers, so installed objects must outlive every
 * later call.
 */
#include "seams.h"

#include <QTextStream>

namespace seams {
namespace {

// Used by the command line: messages go to stderr, questions are answered No,
// nothing is opened.
class ConsoleMessages : public Messages {
public:
    void Show(const QString& title, const QString& text, Icon) override
    {
        QTextStream err(stderr);
        // CR LF in the message text becomes LF, so console output gets single line ends; an empty
        // title adds no prefix.
        err << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    }
    // Returning false makes every question read as No to its caller.
    bool Ask(const QString&, const QString&) override { return false; }
};

class NoDialogs : public FileDialogs {
public:
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingDirectory(const QString&, const QString&) override { return {}; }
};

// Keeps clipboard text in memory, so SetText followed by Text gives the text back without a
// desktop.
class MemoryClipboard : public Clipboard {
public:
    QString Text() override { return text_; }
    void SetText(const QString& text) override { text_ = text; }
    void Clear() override { text_.clear(); }

private:
    QString text_;
};

class NoOpener : public UrlOpener {
public:
    bool Open(const QUrl&) override { return false; }
};

ConsoleMessages g_consoleMessages;
NoDialogs g_noDialogs;
MemoryClipboard g_memoryClipboard;
NoOpener g_noOpener;

Messages* g_messages = &g_consoleMessages;
FileDialogs* g_fileDialogs = &g_noDialogs;
Clipboard* g_clipboard = &g_memoryClipboard;
UrlOpener* g_urlOpener = &g_noOpener;

} // namespace

QString AppTitle() { return QStringLiteral("Gavelbook"); }

Messages& messages() { return *g_messages; }
FileDialogs& fileDialogs() { return *g_fileDialogs; }
Clipboard& clipboard() { return *g_clipboard; }
UrlOpener& urlOpener() { return *g_urlOpener; }

void Install(Messages* m, FileDialogs* f, Clipboard* c, UrlOpener* u)
{
    // Each pointer is replaced only when one is given, so a test can swap out just the messages
    // and keep the other fallbacks.
    if (m)
        g_messages = m;
    if (f)
        g_fileDialogs = f;
    if (c)
        g_clipboard = c;
    if (u)
        g_urlOpener = u;
}

} // namespace seams
