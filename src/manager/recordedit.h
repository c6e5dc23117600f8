#pragma once

#include "auctionrecord.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <array>

// What the detail panel writes into an auction record, and the checks before it.
namespace recordedit {

/** The status rows of the panel, 0 to 6, and the column each one shows. */
inline constexpr std::array<int, 7> kStatusColumns = {ColKontaktiert,        ColAntwortBekommen, ColErhalten, ColBezahlt,
                                                      ColBewertungAbgegeben, ColErledigt,        ColBewertungErhalten};
inline constexpr int kDoneRow = 5;

inline QString Flag(bool yes) { return yes ? QStringLiteral("Ja") : QStringLiteral("Nein"); }
inline QString Role(bool buyer) { return buyer ? QStringLiteral("K") : QStringLiteral("V"); }

/** Everything "Speichern" takes from the panel, as the controls show it. */
struct PanelValues {
    QString article, articleNumber, auctionEnd;
    QString price, shipping;
    QString email, member, name, street, town;
    std::array<bool, 7> status{};
    bool buyer = false;
    QString remarks;
};

/**
 * The columns "Speichern" writes: the texts as typed (nothing trimmed or formatted),
 * the flags from the tick states and the role from the toggle. Salutation, own
 * member name and buy-it-now are not among them.
 */
QMap<int, QVariant> SaveFields(const PanelValues& values);

/**
 * Checks both amounts before anything is written. Each must be a number in German
 * notation ("12,50", "1.234,56", "4"). Returns the message naming the first field
 * that is not, or an empty text; firstBadField receives 0 (price) or 1 (shipping).
 */
QString CheckAmounts(const QString& price, const QString& shipping, int* firstBadField = nullptr);

} // namespace recordedit
