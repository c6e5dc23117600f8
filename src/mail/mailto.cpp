/*
 * Turns a prepared mail into a mailto: address and hands it to the desktop through seams.
 * ComposeForDefaultClient checks that the panel shows an auction, expands the template, puts the
 * text on the clipboard and calls HandToDefaultClient. HandToDefaultClient builds the address with
 * BuildAddress, opens it, and runs the Context callbacks only after the open succeeded. The
 * clipboard receives the full text on this path, so a body dropped for length can still be pasted.
 */
#include "mailto.h"

#include "auctionrecord.h"
#include "mailmessage.h"
#include "paths.h"
#include "recordset.h"
#include "seams.h"

namespace mailto {

QByteArray EncodeComponent(const QString& text) { return QUrl::toPercentEncoding(text); }

QString BodyOmittedMessage()
{
    return QStringLiteral("Der Mailtext ist zu lang für die Übergabe an das Mailprogramm. "
                          "Er liegt in der Zwischenablage: bitte fügen Sie ihn dort ein.");
}

QString NoMailProgramMessage()
{
    return QStringLiteral("Es konnte kein E-Mail-Programm geöffnet werden.\r\n"
                          "Der Mailtext liegt in der Zwischenablage; die Auktion wurde nicht als angeschrieben markiert.");
}

QString NoDataMessage() { return QStringLiteral("Diese Funktion ist nicht möglich solange keine Daten vorhanden sind!"); }

QString NoDataTitle() { return QStringLiteral("Bitte wählen Sie einen Datensatz aus"); }

Address BuildAddress(const QString& recipient, const QString& subject, const QString& body)
{
    // "@" may stand as it is in the address part; everything else outside the unreserved set is encoded.
    const QByteArray head = "mailto:" + QUrl::toPercentEncoding(recipient.trimmed(), "@") +
                            "?Subject=" + EncodeComponent(subject);
    // Line ends become CR LF before encoding, so each break travels as %0D%0A.
    const QByteArray withBody = head + "&Body=" + EncodeComponent(mailmessage::NormalizeLineEnds(body));
    Address out;
    // The limit applies to the encoded bytes. A body whose encoding pushes the address past 2000
    // is left out entirely, not cut short.
    if (withBody.size() <= kMaxAddressLength) {
        out.url = QUrl::fromEncoded(withBody, QUrl::StrictMode);
    } else {
        out.url = QUrl::fromEncoded(head, QUrl::StrictMode);
        out.bodyOmitted = true;
    }
    return out;
}

void ComposeForDefaultClient(const QString& templatePath, const Context& context)
{
    const mailtemplates::TemplateValues values = context.values();
    // "-" in the article or its number marks a panel without a record; nothing is put on the
    // clipboard then.
    if (values.article == QStringLiteral("-") || values.articleNumber == QStringLiteral("-")) {
        seams::messages().Show(NoDataTitle(), NoDataMessage());
        return;
    }
    // Without a template file the expansion runs on an empty text.
    const QString body = paths::FileExists(templatePath) ? mailtemplates::ReadTemplate(templatePath) : QString();
    const QString expanded = mailtemplates::ExpandTemplate(body, values, mailtemplates::Variant::DefaultClient);
    // The clipboard is filled before the hand-off, so the text is there even when no mail program
    // opens.
    seams::clipboard().SetText(expanded);
    HandToDefaultClient(values.email, mailtemplates::DefaultClientSubject(values), expanded, context);
}

void HandToDefaultClient(const QString& recipient, const QString& subject, const QString& body, const Context& context)
{
    const Address address = BuildAddress(recipient, subject, body);
    // A desktop without a mail program must not leave the auction marked as contacted.
    if (!seams::urlOpener().Open(address.url)) {
        seams::messages().Show(QString(), NoMailProgramMessage(), seams::Icon::Warning);
        return;
    }
    // The status note appears only when the body was left out and the window supplied a status
    // callback.
    if (address.bodyOmitted && context.showStatus)
        context.showStatus(BodyOmittedMessage());
    // afterHandOff runs only after a successful open, so a refused address leaves the record
    // untouched.
    if (context.afterHandOff)
        context.afterHandOff();
}

} // namespace mailto
