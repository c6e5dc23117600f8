#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Amounts are fixed-point with four decimals in 64 bits, as the money type of the
// old database engine was: sums of prices are exact, never off by a binary fraction.
class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money FromUnits(int64_t units) { return Money(units); }

    /**
     * Reads an amount in German notation: "12,50", "1.234,56", "4", "-0,5".
     * Points group thousands (groups of three), the comma starts the decimals.
     * Blanks around the number are allowed. Returns nothing for anything else,
     * including the empty text.
     */
    static std::optional<Money> ParseGerman(const QString& text);
    static bool IsGermanNumber(const QString& text) { return ParseGerman(text).has_value(); }

    /** Pattern "#,##0.#0": grouped thousands, two decimals, a zero before the comma. */
    QString FormatWithLeadingZero() const;
    /** Pattern "#,###.#0": as above but without a digit before the comma below one (",50"). */
    QString FormatWithoutLeadingZero() const;

    int64_t Units() const { return units_; }
    Money operator+(Money other) const { return Money(units_ + other.units_); }
    Money operator-(Money other) const { return Money(units_ - other.units_); }
    Money& operator+=(Money other)
    {
        units_ += other.units_;
        return *this;
    }
    bool operator==(const Money&) const = default;

private:
    constexpr explicit Money(int64_t units) : units_(units) {}
    QString Format(bool leadingZero) const;
    int64_t units_ = 0;
};
