#include "notificationparser.h"

namespace notification {
namespace {

// The rules count positions from 1, with 0 for "not found", and so do these helpers;
// every search is case-sensitive.
int Pos(const QString& hay, QStringView needle, int from = 1)
{
    if (from < 1)
        from = 1;
    if (from > hay.size() + 1)
        return 0;
    const qsizetype at = hay.indexOf(needle, from - 1);
    return at < 0 ? 0 : int(at) + 1;
}

// The text from position p on; nothing when p lies past the end.
QString From(const QString& text, int p)
{
    if (p < 1)
        p = 1;
    return p > text.size() ? QString() : text.mid(p - 1);
}

// At most n characters from position p on.
QString From(const QString& text, int p, int n)
{
    if (p < 1)
        p = 1;
    return p > text.size() || n <= 0 ? QString() : text.mid(p - 1, n);
}

// Every occurrence replaced by nothing in one pass from the left, so text joined
// by a removal is not searched again.
QString RemoveAll(const QString& text, QStringView what)
{
    if (what.isEmpty())
        return text;
    qsizetype at = text.indexOf(what);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        out += QStringView(text).mid(from, at - from);
        from = at + what.size();
        at = text.indexOf(what, from);
    }
    out += QStringView(text).mid(from);
    return out;
}

const QString kDatePhrase = QStringLiteral("Sie haben am");
const QString kItemPhrase = QStringLiteral("- Artikelnummer");
const QString kEmailPhrase = QStringLiteral("auch direkt per E-Mail an");
const QString kItemKeyword = QStringLiteral("Artikelnummer:");
const QString kBuyerLabel = QStringLiteral("Käufer: ");
const QString kSellerLabel = QStringLiteral("Verkäufer: ");
const QString kEmpty = QStringLiteral("-----");

// Looked for in this order; the first that ends an address wins.
const char16_t* const kEndings[] = {u".net", u".de", u".com", u".it", u".li", u".org", u".at",
                                    u".tv",  u".ag", u".ch", u".ws", u".info", u".edu"};

// An ending counts only where the address ends: at the end of the line, before white
// space, before a full stop that ends the sentence, or before punctuation that cannot
// continue an address.
bool EndsAddress(const QString& line, qsizetype after)
{
    if (after >= line.size())
        return true;
    const QChar c = line.at(after);
    if (c.isLetterOrNumber())
        return false;
    // A full stop that ends the sentence is no part of the address.
    if (c == u'.')
        return after + 1 >= line.size() || line.at(after + 1).isSpace();
    return c != u'-' && c != u'_' && c != u'@';
}

// 1-based position of the first occurrence of the ending that ends an address, or 0.
int EndingPos(const QString& line, QStringView ending)
{
    for (qsizetype at = line.indexOf(ending); at >= 0; at = line.indexOf(ending, at + 1)) {
        if (EndsAddress(line, at + ending.size()))
            return int(at) + 1;
    }
    return 0;
}

// The first word after position p (blanks skipped), up to the next white space.
QString NextWord(const QString& line, int p)
{
    qsizetype i = qMax(0, p - 1);
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    qsizetype end = i;
    while (end < line.size() && !line.at(end).isSpace())
        ++end;
    return line.mid(i, end - i);
}

QString EndOfAuction(const QString& line, int phrase)
{
    const int start = phrase + 13;
    int end = 0;
    if (const int z = Pos(line, u"MESZ"))
        end = z + 4;
    else if (const int z2 = Pos(line, u"MEZ"))
        end = z2 + 3;
    // Without a time-zone word after the phrase the rest of the line is the date.
    if (end == 0 || end < start)
        return TrimBlanks(From(line, start));
    return TrimBlanks(From(line, start, end - start));
}

QString EmailAddress(const QString& line, int phrase)
{
    const int start = phrase + 26;
    int end = 0;
    for (const char16_t* ending : kEndings) {
        const QStringView e(ending);
        if (const int at = EndingPos(line, e)) {
            end = at + int(e.size());
            break;
        }
    }
    // No known ending after the phrase: the address is the word that follows it.
    if (end == 0 || end < start)
        return TrimBlanks(NextWord(line, start));
    return TrimBlanks(From(line, start, end - start));
}

void Assign(CaptureSlots& captured, int field, const QString& value, const SenderSettings& own)
{
    switch (field) {
    case FieldItemNumber:
        captured.itemNumber = value;
        break;
    case FieldTitle:
        captured.title = value;
        break;
    case FieldAuctionEnd:
        captured.auctionEnd = value;
        break;
    case FieldPrice:
        captured.price = value;
        break;
    case FieldShipping:
        captured.shipping = value;
        break;
    case FieldMemberName:
        (value == own.ebayName ? captured.ownMemberName : captured.memberName) = value;
        break;
    case FieldEmail:
        (value == own.ownEmail ? captured.ownAddress : captured.email) = value;
        break;
    case FieldName:
        if (value != own.ownName)
            captured.name = value;
        break;
    case FieldStreet:
        if (value != own.ownStreet)
            captured.street = value;
        break;
    case FieldTown:
        if (value != own.ownTown)
            captured.town = value;
        break;
    default:
        break; // a row that only recognises its line; the value is not wanted
    }
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}

QString Normalise(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\r\n");
            break;
        case u'\n':
            out += QStringLiteral("\r\n");
            break;
        case u'\b':
        case u'\t':
        case u'>':
            break;
        default:
            out += c;
        }
    }
    return out;
}

QStringList Lines(const QString& normalised)
{
    QStringList lines = normalised.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

ParseResult Parse(const QString& text, const QVector<KeywordRow>& keywords, const SenderSettings& own,
                  const DuplicateCheck& duplicateCheck, const std::function<void()>& letEventsRun)
{
    ParseResult result;
    CaptureSlots& captured = result.captured;
    QString w;                // the working text: the line, or the label line with its continuation
    bool continued = false;   // the previous line was a label whose value follows
    bool buyDecided = false;  // the buy-it-now flag is set for the rest of the capture

    const QStringList lines = Lines(Normalise(text));
    for (const QString& line : lines) {
        if (line.isEmpty() || line == QStringLiteral(" "))
            continue;

        if (const int p = Pos(line, kDatePhrase))
            captured.auctionEnd = EndOfAuction(line, p);
        if (const int p = Pos(line, kItemPhrase)) {
            captured.title = TrimBlanks(line.left(p - 1));
            captured.itemNumber = TrimBlanks(From(line, p + 15));
        }
        if (const int p = Pos(line, kEmailPhrase)) {
            captured.email = EmailAddress(line, p);
            continue;
        }

        w = continued ? w + u' ' + line : line;

        if (!buyDecided && (w.contains(u"Sofortkauf") || w.contains(u"Sofort-Kaufen") || w.contains(u"Sofort-Kauf"))) {
            captured.buyItNow = true;
            buyDecided = true;
        }

        // A postcode is marked with two asterisks; it survives only into a continued line.
        if (w.contains(u"Postleitzahl:") || w.contains(u"PLZ:")) {
            w = TrimBlanks(RemoveAll(w, u"PLZ:")) + u'*';
            w = TrimBlanks(RemoveAll(w, u"Postleitzahl:")) + u'*';
            continue;
        }

        if (w.contains(u"ort:") || w.contains(u"Ort:") || w.contains(u"City:") ||
            (w.contains(u"city") && w.contains(u'*'))) {
            w = RemoveAll(w, u"Ort:");
            w = RemoveAll(w, u"ort:");
            w = RemoveAll(w, u"City:");
            w = RemoveAll(w, u"city");
            w.replace(u'*', u' ');
            w = QStringLiteral("Ort: ") + w;
        }

        for (const KeywordRow& row : keywords) {
            if (row.field == FieldDelete)
                w = RemoveAll(w, row.keyword);
        }

        // The first row whose keyword is closed by the line's first colon (or that stands
        // in a line without colon) decides the field; a label alone on its line takes its
        // value from the next line.
        const KeywordRow* match = nullptr;
        bool label = false;
        QString t;
        int pos = 0;
        for (const KeywordRow& row : keywords) {
            if (row.keyword.isEmpty() || !w.contains(row.keyword))
                continue;
            const int k = int(row.keyword.size());
            if (w.size() == k + 1) {
                label = true;
                break;
            }
            t = TrimBlanks(w);
            const int q = Pos(t, u":");
            pos = q > 0 ? q + 1 : k + 1;
            if (pos == k + 1) {
                match = &row;
                break;
            }
        }
        if (label) {
            continued = true;
            continue;
        }
        if (!match)
            continue;
        continued = false;

        QString value;
        if (t.contains(kBuyerLabel)) {
            // "Käufer: member: value": the member name up to the next colon (the whole rest
            // when there is none), the value after it with every blank removed.
            const int colon = Pos(w, u":", pos);
            QString member = colon > 0 ? TrimBlanks(From(w, pos, colon + 1 - pos)) : TrimBlanks(From(w, pos));
            member = RemoveAll(member, u":");
            captured.memberName = member;
            const QString prefix = QStringLiteral("Käufer:") + member + u':';
            w = TrimBlanks(RemoveAll(RemoveAll(w, u"mailto:"), u" "));
            value = TrimBlanks(From(w, int(prefix.size()) + 1));
        } else if (t.contains(kSellerLabel)) {
            w = RemoveAll(w, u"mailto:");
            const QString prefix = QStringLiteral("Verkäufer:") + captured.memberName + u':';
            value = TrimBlanks(From(TrimBlanks(w), int(prefix.size())));
        } else {
            value = TrimBlanks(From(t, int(match->keyword.size()) + 1));
            value = TrimBlanks(RemoveAll(value, u"EUR"));
        }

        if (letEventsRun)
            letEventsRun();
        if (match->keyword == kItemKeyword && duplicateCheck && duplicateCheck(value)) {
            result.aborted = true;
            return result;
        }
        if (value.isEmpty() || value == QStringLiteral(" "))
            value = kEmpty;
        Assign(captured, match->field, value, own);
    }
    return result;
}

} // namespace notification
