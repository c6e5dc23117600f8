#pragma once

#include <QString>
#include <QStringList>

// Mail templates: plain-text files in the folder Texte of the data folder, ".emv" for
// texts the user sends as seller, ".emk" for texts sent as buyer. Placeholder codes in
// a template are replaced by the data of the auction shown in the main window.
namespace mailtemplates {

/** The prompt a template choice list shows in its edit field. */
QString ChoosePrompt();

/** The template folder of the data folder. */
QString TemplateFolder();
/** The template folder + "/" + name. */
QString TemplatePath(const QString& name);

/** The extension a list matches, from a pattern: "*.emv" gives "EMV", "*" stays "*". */
QString ExtensionFromPattern(const QString& pattern);
/** "EMV" for role "V", "EMK" for "K", empty for any other role. */
QString ExtensionForRole(const QString& role);
/** "Kontaktaufnahme.emv" for "V", "Kontaktaufnahme.emk" for "K", empty otherwise. */
QString DefaultTemplateName(const QString& role);

/**
 * Appends the names of the folder's entries whose upper-cased name ends with the
 * extension (any entry when it is "*"), as found, before the list's last slot. The
 * list arrives with one empty slot and leaves with one empty slot at its end. There
 * is no test for a dot, so "ohnepunktemv" matches "EMV". A folder that cannot be
 * read leaves the list as it came.
 */
void ListTemplateFiles(const QString& folder, const QString& extension, QStringList* names);

/** The names of a list for the user: the empty slot dropped, sorted without regard to case. */
QStringList TemplateNamesForRole(const QString& folder, const QString& role);

/**
 * The body of a template: every line of the file followed by CR LF. Lines end at CR
 * or CR LF (a lone LF is text), Windows-1252 or UTF-8. A file that cannot be read
 * gives the empty text.
 */
QString ReadTemplate(const QString& path);

/** The values the codes stand for, as the detail panel shows them. */
struct TemplateValues {
    QString name;          // "(N)"
    QString salutation;    // stored Anrede_K, "(AR)"
    QString article;       // "(AB)"
    QString articleNumber; // "(AN)"
    QString price;         // "(K)"
    QString shipping;      // "(V)"
    QString member;        // "(M)"
    QString street;        // "(S)"
    QString town;          // "(O)"
    QString email;         // recipient address
};

/** The internal mail window puts "EUR " before amounts; the default client gets them bare. */
enum class Variant { MailWindow, DefaultClient };

/**
 * Replaces every code, one code after the other over the whole body, so a value that
 * holds a later code is expanded again. Codes are case-sensitive.
 */
QString ExpandTemplate(const QString& body, const TemplateValues& values, Variant variant);

/** "Artikelnummer: " + number + " - " + description. */
QString MailWindowSubject(const TemplateValues& values);
/** description + " --- Artikelnummer " + number. */
QString DefaultClientSubject(const TemplateValues& values);

} // namespace mailtemplates
