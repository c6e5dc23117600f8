/*
 * Converts amount text in German notation to fixed-point units and back. ParseGerman splits at the
 * first comma into a whole part, which is checked for correct point grouping, and a fraction
 * scaled to four decimals. Format rounds to cents and rebuilds the grouped German text. Both work
 * on the absolute value and add the sign separately.
 */
#include "money.h"

#include <QStringList>
#include <limits>

std::optional<Money> Money::ParseGerman(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        negative = t.at(0) == u'-';
        ++i;
    }
    // Only the first comma splits, so a second comma lands in fracPart and fails the digit check.
    // Example: "-1.234,56" loses its sign, gives intPart "1.234" and fracPart "56", then whole
    // 1234 and frac 5600, so the result is -12345600 units.
    const qsizetype comma = t.indexOf(u',', i);
    const QString intPart = t.mid(i, comma < 0 ? -1 : comma - i);
    const QString fracPart = comma < 0 ? QString() : t.mid(comma + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    if (comma >= 0 && fracPart.isEmpty() && intPart.isEmpty())
        return std::nullopt;

    // Integer part: digits, optionally grouped by points in threes ("1.234.567").
    int64_t whole = 0;
    const QStringList groups = intPart.split(u'.');
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString& group = groups.at(g);
        // Grouping is checked only when a point occurs. The first group must hold one to three
        // digits and every later group exactly three, so "1.23" and ".123" fail while "1234"
        // passes ungrouped.
        if (groups.size() > 1) {
            if (g == 0 ? (group.isEmpty() || group.size() > 3) : group.size() != 3)
                return std::nullopt;
        }
        for (QChar ch : group) {
            if (ch < u'0' || ch > u'9')
                return std::nullopt;
            // Stops before whole*10+digit could exceed max/kScale, so whole times kScale stays
            // within int64.
            if (whole > (std::numeric_limits<int64_t>::max() / kScale - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + (ch.unicode() - u'0');
        }
    }
    // Decimals: any number of digits, rounded half away from zero to four places.
    int64_t frac = 0;
    int digits = 0;
    bool roundUp = false;
    for (QChar ch : fracPart) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        // Only the fifth decimal decides rounding. "0,12345" gives frac 1234 plus one, which is
        // 1235; digits after the fifth are read only to check that they are digits.
        if (digits < 4)
            frac = frac * 10 + (ch.unicode() - u'0');
        else if (digits == 4)
            roundUp = ch >= u'5';
        ++digits;
    }
    // Pads short decimals: "12,5" has digits 1 and frac 5, and 5 times 1000 is 5000.
    for (int d = digits; d < 4; ++d)
        frac *= 10;
    int64_t units = whole * kScale + frac + (roundUp ? 1 : 0);
    return Money(negative ? -units : units);
}

QString Money::Format(bool leadingZero) const
{
    // Two decimals, rounded half away from zero.
    int64_t abs = units_ < 0 ? -units_ : units_;
    // Rounding to cents: 123456 units (12,3456) plus 50 is 123506, and dividing by 100 gives 1235
    // cents, shown as "12,35".
    int64_t cents = (abs + 50) / 100;
    const int64_t whole = cents / 100;
    const int64_t rest = cents % 100;
    // Without a leading zero, a whole part of 0 yields an empty string, so 5000 units print as
    // ",50".
    QString digits = whole == 0 && !leadingZero ? QString() : QString::number(whole);
    QString grouped;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        // A point goes before each digit that has a multiple of three digits after it, so
        // "1234567" becomes "1.234.567".
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += u'.';
        grouped += digits.at(k);
    }
    QString out = grouped + u',' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    // The minus sign needs nonzero cents, so -40 units round to "0,00" rather than "-0,00".
    if (units_ < 0 && cents != 0)
        out.prepend(u'-');
    return out;
}

QString Money::FormatWithLeadingZero() const { return Format(true); }
QString Money::FormatWithoutLeadingZero() const { return Format(false); }
