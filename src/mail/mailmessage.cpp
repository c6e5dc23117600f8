/*
 * Builds the bytes that an SMTP DATA command carries for one plain-text mail. Validate checks the
 * fields first. Compose then normalises the body's line ends and writes the headers through
 * FormatMailbox, Rfc5322Date and EncodeHeaderText. It picks 8bit or quoted-printable for the body
 * and passes the whole payload through DotStuff before adding the closing dot line. The helpers
 * are free functions with no shared state; only the regular expressions are built once and kept as
 * function statics.
 */
#include "mailmessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

namespace mailmessage {
namespace {
constexpr char kCrLf[] = "\r\n";

bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        // Only printable ASCII 0x20..0x7e and tab count. CR, LF, DEL, other control characters and
        // anything above ASCII make the text non-ASCII, so it takes the encoded path.
        if (c.unicode() > 0x7e || (c.unicode() < 0x20 && c != u'\t'))
            return false;
    }
    return true;
}

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }
} // namespace

QString LineBreakInFieldMessage()
{
    return QStringLiteral("Namen, E-Mail-Adressen und Betreff dürfen keinen Zeilenumbruch enthalten.\r\n"
                          "Bitte korrigieren Sie die Angaben.");
}

QString BadAddressMessage()
{
    return QStringLiteral("Bitte geben Sie gültige E-Mail-Adressen für Absender und Empfänger ein "
                          "(zum Beispiel name@beispiel.de).");
}

QString Validate(const Message& m)
{
    // Any CR or LF in a header field is refused before composing, so no value can start a header
    // line of its own.
    for (const QString* field : {&m.senderName, &m.senderAddress, &m.recipientName, &m.recipientAddress, &m.subject}) {
        if (HasLineBreak(*field))
            return LineBreakInFieldMessage();
    }
    // Exactly one "@" with at least one character on each side, and no blanks, angle brackets,
    // commas, semicolons, colons or double quotes: "a@b" passes, "a@b@c" and "<a@b>" do not.
    static const QRegularExpression address(QStringLiteral("^[^\\s<>@,;:\"]+@[^\\s<>@,;:\"]+$"));
    if (!address.match(m.senderAddress).hasMatch() || !address.match(m.recipientAddress).hasMatch())
        return BadAddressMessage();
    return QString();
}

QByteArray Rfc5322Date(const QDateTime& moment)
{
    // The C locale keeps day and month names in English whatever the user's locale is.
    const QLocale c = QLocale::c();
    const int offset = moment.offsetFromUtc();
    // offsetFromUtc is in seconds: -16200 gives absMinutes 270, so the zone reads "-0430" (270 /
    // 60 = 4 hours, 270 % 60 = 30 minutes).
    const int absMinutes = (offset < 0 ? -offset : offset) / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(absMinutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(absMinutes % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(moment, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

QByteArray EncodeHeaderText(const QString& text)
{
    // ASCII text of up to 900 characters goes as it is. Longer ASCII text is encoded as well, so
    // that it can be folded over several lines.
    if (IsAscii(text) && text.size() <= 900)
        return text.toLatin1();
    // Encoded words of at most 45 octets each (75 characters encoded), never splitting a character.
    QByteArray out;
    QByteArray chunk;
    // flush closes the collected bytes as one encoded word. Every word after the first starts on a
    // folded continuation line ("\r\n ").
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // A surrogate pair is taken as one character, so its four UTF-8 bytes never straddle two
        // encoded words.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const QByteArray bytes = one.toUtf8();
        // 45 octets give 60 Base64 characters, plus the 12 of "=?UTF-8?B?" and "?=", so a word is
        // 72 characters long. With two-byte characters such as "ä", 22 fit in one word: a 23rd
        // would make 46 octets.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray FormatMailbox(const QString& name, const QString& address)
{
    // The address goes between angle brackets unchanged. Validate has already kept brackets,
    // blanks and line breaks out of it.
    const QByteArray angle = "<" + address.toUtf8() + ">";
    if (name.trimmed().isEmpty())
        return angle;
    QByteArray display;
    if (!IsAscii(name)) {
        display = EncodeHeaderText(name);
    } else {
        // An ASCII name holding one of these specials must be quoted: Doe, J. becomes "Doe, J.".
        static const QRegularExpression special(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
        if (name.contains(special)) {
            QString quoted = name;
            // Backslashes are escaped before quotes. Otherwise the backslash added in front of a
            // quote would be doubled again.
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            display = "\"" + quoted.toLatin1() + "\"";
        } else {
            display = name.toLatin1();
        }
    }
    return display + " " + angle;
}

QString NormalizeLineEnds(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 20);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF counts as one line end because the LF after a CR is skipped: "a\rb\nc" and
        // "a\r\nb\nc" both become "a\r\nb\r\nc".
        if (c == u'\r') {
            out += QLatin1String(kCrLf);
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QLatin1String(kCrLf);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray QuotedPrintable(const QString& textWithCrLf)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Hard line breaks are written back as plain CR LF between lines, never encoded. Only the
    // content of each line is escaped.
    const QStringList lines = textWithCrLf.split(QLatin1String(kCrLf));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray bytes = lines.at(l).toUtf8();
        QByteArray line;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes.at(i));
            const bool last = i + 1 == bytes.size();
            QByteArray piece;
            // Printable bytes other than "=" stay. Blank and tab stay only when they are not the
            // last byte of the line. Everything else becomes "=XX": "ä" (C3 A4) becomes "=C3=A4".
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last))
                piece = QByteArray(1, char(b));
            else
                piece = QByteArray("=") + hex[b >> 4] + hex[b & 15];
            // A soft break keeps every line at 76 characters at most.
            if (line.size() + piece.size() > 75) {
                // The limit of 75 leaves room for the "=" of the soft break, so no line passes 76
                // characters. An escape is never split, because the whole piece moves to the next
                // line.
                out += line + "=\r\n";
                line.clear();
            }
            line += piece;
        }
        out += line;
        // No CR LF follows the last line, so text without a final break does not gain one here.
        if (l + 1 < lines.size())
            out += kCrLf;
    }
    return out;
}

QByteArray DotStuff(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    // Each "." at the start of a line is doubled, including the first line. This keeps a line
    // reading "." inside the text from ending the data early: "a\r\n.b" becomes "a\r\n..b".
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

QByteArray NewMessageId(const QString& senderAddress)
{
    const qsizetype at = senderAddress.lastIndexOf(u'@');
    QString domain = at >= 0 ? senderAddress.mid(at + 1) : QString();
    // The domain is whatever follows the last "@". It falls back to "gavelbook.invalid" when there
    // is no "@", nothing after it, or a non-ASCII domain.
    if (domain.isEmpty() || !IsAscii(domain))
        domain = QStringLiteral("gavelbook.invalid");
    return "<" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + domain.toLatin1() + ">";
}

QByteArray Compose(const Message& m, const QDateTime& moment, bool eightBit, const QByteArray& messageId)
{
    QString body = NormalizeLineEnds(m.body);
    // The body must end with CR LF so that the closing dot line starts a line of its own.
    if (!body.endsWith(QLatin1String(kCrLf)))
        body += QLatin1String(kCrLf);

    QByteArray head;
    head += "From: " + FormatMailbox(m.senderName, m.senderAddress) + kCrLf;
    head += "Date: " + Rfc5322Date(moment) + kCrLf;
    head += "To: " + FormatMailbox(m.recipientName, m.recipientAddress) + kCrLf;
    head += "Subject: " + EncodeHeaderText(m.subject) + kCrLf;
    head += "Message-ID: " + messageId + kCrLf;
    head += "MIME-Version: 1.0\r\n";
    head += "Content-Type: text/plain; charset=UTF-8\r\n";

    // 8bit needs lines of at most 998 octets; a longer line goes quoted-printable.
    bool useEightBit = eightBit;
    // One body line over 998 UTF-8 octets switches the whole body to quoted-printable, even when
    // the server offered 8BITMIME.
    if (useEightBit) {
        for (const QString& line : body.split(QLatin1String(kCrLf))) {
            if (line.toUtf8().size() > 998) {
                useEightBit = false;
                break;
            }
        }
    }
    head += useEightBit ? "Content-Transfer-Encoding: 8bit\r\n" : "Content-Transfer-Encoding: quoted-printable\r\n";
    const QByteArray encodedBody = useEightBit ? body.toUtf8() : QuotedPrintable(body);
    // The empty line from kCrLf separates the headers from the body.
    QByteArray payload = head + kCrLf + encodedBody;
    if (!payload.endsWith(kCrLf))
        payload += kCrLf;
    // Dot stuffing runs before the terminator is added, so the closing "." itself is not doubled.
    return DotStuff(payload) + ".\r\n";
}

} // namespace mailmessage
