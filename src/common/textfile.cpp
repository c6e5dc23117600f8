/*
 * Converts between file bytes and QString and reads or writes whole text files. Decode picks UTF-8
 * when a byte-order mark is present or IsMultibyteUtf8 accepts the bytes. Otherwise it maps each
 * byte as Latin-1, using kHighControls for 0x80..0x9F, and EncodeWindows1252 runs that mapping
 * backwards. The read and write functions wrap these with SplitLines and CR LF joining, and
 * WriteText goes through QSaveFile so the target is replaced only on success.
 */
#include "textfile.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves
// unassigned stand for the control characters of the same number, as on Windows, so
// a file that holds one is written back unchanged.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// True only when the bytes are entirely valid UTF-8 and contain at least one multibyte sequence;
// pure ASCII gives false and goes to the byte path, which decodes it the same way. Example: UTF-8
// "Ä" is C3 84, one extra byte, code point (0x03<<6)|0x04 = 0xC4, which is accepted. A single-byte
// C4 followed by 'r' (0x72) fails the continuation test, so the file is read as Windows-1252.
bool IsMultibyteUtf8(const QByteArray& bytes)
{
    bool sawMultibyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // Continuation bytes 0x80..0xBF and bytes 0xF8..0xFF cannot start a sequence.
            return false;
        }
        // A lead byte whose continuation bytes would run past the end starts a truncated sequence.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        sawMultibyte = true;
        p += extra + 1;
    }
    return sawMultibyte;
}

} // namespace

QString Decode(const QByteArray& bytes)
{
    QByteArray body = bytes;
    // A UTF-8 byte-order mark decides the encoding on its own and is dropped from the text.
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.mid(3));
    if (IsMultibyteUtf8(body))
        return QString::fromUtf8(body);
    QString out;
    // Each byte gives exactly one character, so the string is sized up front and filled through a
    // raw pointer.
    out.resize(body.size());
    QChar* dst = out.data();
    for (unsigned char c : body) {
        if (c >= 0x80 && c < 0xA0)
            *dst++ = QChar(kHighControls[c - 0x80]);
        else
            *dst++ = QChar(char16_t(c));
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        // ASCII and 0xA0..0xFF have the same codes in both character sets and pass through as one
        // byte each.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        // Any other character is looked up in the table. A hit gives back the byte it was decoded
        // from, so decoded Windows-1252 text encodes to the same bytes.
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Only CR ends a line, and a directly following LF is dropped with it. "a\r\nb\rc\n" gives
        // "a", "b" and "c\n"; "a\r" gives just "a"; empty text gives no lines.
        if (text.at(i) == u'\r') {
            lines.append(text.mid(start, i - start));
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool ReadText(const QString& path, QString* text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString());
        return false;
    }
    *text = Decode(file.readAll());
    return true;
}

bool ReadLines(const QString& path, QStringList* lines, QString* error)
{
    QString text;
    if (!ReadText(path, &text, error))
        return false;
    *lines = SplitLines(text);
    return true;
}

bool WriteText(const QString& path, const QString& text, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = EncodeWindows1252(text);
    // A short write or a failed commit discards the temporary file, so the old file stays
    // untouched.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool WriteLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    // Every line, the last one included, gets CR LF. Because SplitLines starts no line after a
    // trailing line end, reading the file back gives the same list, as long as no line holds a CR.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return WriteText(path, text, error);
}

} // namespace textfile
