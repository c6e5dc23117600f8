#include "sendersettings.h"

#include "paths.h"
#include "secretstore.h"
#include "textfile.h"

namespace sendersettings {

QString FilePath() { return paths::DataFile(QStringLiteral("Setup.cck")); }

QString& Field(SenderSettings& s, int line)
{
    switch (line) {
    case 1:
        return s.ownEmail;
    case 2:
        return s.ebayName;
    case 3:
        return s.ebayPassword;
    case 4:
        return s.ownName;
    case 5:
        return s.ownStreet;
    case 6:
        return s.ownTown;
    case 7:
        return s.sendEmail;
    default:
        return s.smtpServer;
    }
}

const QString& Field(const SenderSettings& s, int line) { return Field(const_cast<SenderSettings&>(s), line); }

bool ReadLines(QStringList* lines)
{
    lines->clear();
    if (!paths::FileExists(FilePath()))
        return false;
    QStringList all;
    if (!textfile::ReadLines(FilePath(), &all))
        return false;
    *lines = all.mid(0, kLineCount);
    return true;
}

void ApplyLines(const QStringList& lines, SenderSettings* settings)
{
    for (int i = 0; i < lines.size() && i < kLineCount; ++i) {
        if (i + 1 != kPasswordLine)
            Field(*settings, i + 1) = lines.at(i);
    }
}

void ResolvePassword(const QStringList& lines, SenderSettings* settings)
{
    if (lines.size() < kPasswordLine)
        return;
    const QString inFile = lines.at(kPasswordLine - 1);
    // A store that keeps nothing never gets line 3 emptied: once the old password is held,
    // the line must not undo a password the user has entered since.
    const QString held = secrets::Store().Persistent() ? QString() : secrets::Store().Read(secrets::kEbayPassword);
    if (!inFile.isEmpty() && !held.isEmpty()) {
        settings->ebayPassword = held;
    } else if (!inFile.isEmpty()) {
        secrets::Store().Write(secrets::kEbayPassword, inFile);
        settings->ebayPassword = inFile;
    } else {
        settings->ebayPassword = secrets::Store().Read(secrets::kEbayPassword);
    }
}

bool CreateDefault(QString* error) { return textfile::WriteLines(FilePath(), {QStringLiteral("-")}, error); }

namespace {
// A field is one line of the file: line breaks pasted at its ends are dropped, those
// inside become a blank, so no value moves into the line of another field.
QString OneLine(const QString& field)
{
    QString text = field;
    while (!text.isEmpty() && (text.front() == u'\r' || text.front() == u'\n'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}
} // namespace

bool Write(const QStringList& eightLines, QString* error)
{
    QString text;
    for (int i = 0; i < kLineCount; ++i)
        text += OneLine(eightLines.value(i)) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
    return textfile::WriteText(FilePath(), text, error);
}

QString PasswordLineOnSave(const QString& lineInFile, bool passwordStored)
{
    return passwordStored && secrets::Store().Persistent() ? QString() : lineInFile;
}

bool LoadForReading(SenderSettings* settings)
{
    QStringList lines;
    if (!ReadLines(&lines))
        return false;
    ApplyLines(lines, settings);
    return true;
}

} // namespace sendersettings
