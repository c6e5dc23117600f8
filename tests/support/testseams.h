/*
 * Test doubles for the four interaction seams. Message boxes, file dialogs, clipboard and URL
 * opening each log what the program asked for in public members that a test reads afterwards. They
 * return answers that a test queued beforehand. TestDesktop holds one of each, and Install passes
 * their addresses to seams::Install.
 */
#pragma once

#include "seams.h"

#include <QQueue>
#include <QStringList>
#include <QUrl>

// Test versions of the interaction seams: they record what the program showed and
// answer from queues. Install() puts all four in place; the destructor of TestDesktop
// leaves them installed (tests keep one per test function).
struct ShownMessage {
    QString title;
    QString text;
    seams::Icon icon = seams::Icon::None;
    bool question = false;
};

class TestMessages : public seams::Messages {
public:
    void Show(const QString& title, const QString& text, seams::Icon icon) override
    {
        shown.append({title, text, icon, false});
    }
    bool Ask(const QString& title, const QString& text) override
    {
        shown.append({title, text, seams::Icon::Question, true});
        // Queued answers are used first, in order; once the queue is empty, every further question
        // gets defaultAnswer, which is false unless a test sets it.
        return answers.isEmpty() ? defaultAnswer : answers.dequeue();
    }
    /** The texts of everything shown or asked, in order. */
    QStringList Texts() const
    {
        QStringList out;
        for (const ShownMessage& m : shown)
            out << m.text;
        return out;
    }
    // Show and Ask both append here in call order, and question marks the entries that came from
    // Ask.
    QList<ShownMessage> shown;
    QQueue<bool> answers;
    bool defaultAnswer = false;
};

class TestFileDialogs : public seams::FileDialogs {
public:
    QString OpenFileName(const QString& caption, const QString&, const QString& filter) override
    {
        asked << caption;
        filters << filter;
        // An empty queue yields an empty name.
        return names.isEmpty() ? QString() : names.dequeue();
    }
    QString SaveFileName(const QString& caption, const QString&, const QString& filter) override
    {
        asked << caption;
        filters << filter;
        return names.isEmpty() ? QString() : names.dequeue();
    }
    QString ExistingDirectory(const QString& caption, const QString&) override
    {
        // Directory requests add no filter entry, so filters can be shorter than asked.
        asked << caption;
        return names.isEmpty() ? QString() : names.dequeue();
    }
    QQueue<QString> names;
    QStringList asked;
    QStringList filters;
};

class TestClipboard : public seams::Clipboard {
public:
    QString Text() override { return text; }
    void SetText(const QString& t) override
    {
        text = t;
        // The counters let a test tell a call that set an equal text apart from no call at all.
        ++sets;
    }
    void Clear() override
    {
        text.clear();
        ++clears;
    }
    QString text;
    int sets = 0;
    int clears = 0;
};

class TestUrlOpener : public seams::UrlOpener {
public:
    bool Open(const QUrl& url) override
    {
        opened << url;
        // Always reports success; the URL is only recorded.
        return true;
    }
    QList<QUrl> opened;
};

struct TestDesktop {
    TestMessages messages;
    TestFileDialogs dialogs;
    TestClipboard clipboard;
    TestUrlOpener opener;
    void Install() { seams::Install(&messages, &dialogs, &clipboard, &opener); }
};
