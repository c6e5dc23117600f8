#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Putting one plain-text mail together for the SMTP DATA command: RFC 5322 headers,
// MIME text/plain in UTF-8, encoded words for names and subjects that are not ASCII,
// CR LF line ends and doubled leading dots.
namespace mailmessage {

struct Message {
    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipientAddress;
    QString subject;
    QString body;
};

/** The German message for fields that hold a line break (which would forge headers). */
QString LineBreakInFieldMessage();
/** The German message for an empty or malformed address. */
QString BadAddressMessage();

/**
 * Checks the fields before anything is sent: names, addresses and the subject must
 * hold no CR or LF, the addresses must look like name@domain without blanks or angle
 * brackets. Returns the German message to show, or an empty text when all is well.
 */
QString Validate(const Message& message);

/** "Sun, 06 Dec 2026 14:05:09 +0100": English names, the real offset of the moment. */
QByteArray Rfc5322Date(const QDateTime& moment);

/** A header text as one or more RFC 2047 encoded words when it is not plain ASCII. */
QByteArray EncodeHeaderText(const QString& text);

/** "Name <address>", the name quoted or encoded as it needs; only "<address>" without a name. */
QByteArray FormatMailbox(const QString& name, const QString& address);

/** Lines of the text joined with CR LF; a bare CR or LF also ends a line. */
QString NormalizeLineEnds(const QString& text);

/** Quoted-printable of UTF-8 text whose lines end with CR LF; lines stay at most 76 characters. */
QByteArray QuotedPrintable(const QString& textWithCrLf);

/** Doubles the "." at the start of every line of a CR LF text, as the DATA command needs. */
QByteArray DotStuff(const QByteArray& text);

/**
 * The whole DATA payload: headers, empty line, body, and the closing "." line.
 * eightBit sends the body as UTF-8 octets (the server offered 8BITMIME), else as
 * quoted-printable.
 */
QByteArray Compose(const Message& message, const QDateTime& moment, bool eightBit, const QByteArray& messageId);

/** A new "<unique@domain>" identifier, the domain taken from the sender's address. */
QByteArray NewMessageId(const QString& senderAddress);

} // namespace mailmessage
