#pragma once

#include <QString>
#include <QStringList>

// The user's own data, one text per line of Setup.cck.
struct SenderSettings {
    QString ownEmail;     // line 1
    QString ebayName;     // line 2
    QString ebayPassword; // line 3 (kept in the keychain, not in the file)
    QString ownName;      // line 4
    QString ownStreet;    // line 5
    QString ownTown;      // line 6
    QString sendEmail;    // line 7
    QString smtpServer;   // line 8
};

// Setup.cck: eight lines in the order of the fields, CR LF after each and one more at
// the end. Lines after the eighth are ignored; fewer lines leave the other fields as
// they were. The password's line keeps its place but stays empty: the password lives
// in the secret store.
namespace sendersettings {

constexpr int kLineCount = 8;
constexpr int kPasswordLine = 3;

QString FilePath();

/** The field of a line (1..8). */
QString& Field(SenderSettings& settings, int line);
const QString& Field(const SenderSettings& settings, int line);

/**
 * Reads the first eight lines of Setup.cck (fewer when the file has fewer). Returns
 * false when the file does not exist or cannot be read.
 */
bool ReadLines(QStringList* lines);

/** Puts line i into the field of line i + 1. The password line is not taken over here. */
void ApplyLines(const QStringList& lines, SenderSettings* settings);

/**
 * Decides the in-memory password after a read: a password still standing in line 3
 * of an old file moves to the secret store; an empty line 3 means the secret store
 * holds it. Where the store keeps nothing and already holds a password, that one stays.
 * A file without a third line leaves the password as it is.
 */
void ResolvePassword(const QStringList& lines, SenderSettings* settings);

/** Creates Setup.cck holding the single line "-". */
bool CreateDefault(QString* error = nullptr);

/**
 * Writes the eight texts, each followed by CR LF, and one more CR LF. A line break in a
 * text is dropped at its ends and becomes a blank inside it.
 */
bool Write(const QStringList& eightLines, QString* error = nullptr);

/**
 * What line 3 holds on saving: empty once the password is safely in a persistent secret
 * store (passwordStored); otherwise whatever the file held before (a password never moves into the
 * file, and one that could not be moved out is not destroyed either).
 */
QString PasswordLineOnSave(const QString& lineInFile, bool passwordStored);

/** Reads the file for the command line: the fields of its lines, without touching the secret store. */
bool LoadForReading(SenderSettings* settings);

} // namespace sendersettings
