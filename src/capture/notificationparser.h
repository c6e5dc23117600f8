#pragma once

#include "auctionstore.h"
#include "captureslots.h"
#include "sendersettings.h"

#include <QStringList>
#include <QVector>
#include <functional>

// The notification-text parser: turns the text of an eBay end-of-auction mail into
// capture slots. It is a pure function of the text, the keyword rows and the user's
// own values; the duplicate decision and the chance to let window events run are
// handed in, so the parser runs the same in the window, on the command line and
// under the fuzzer.
namespace notification {

/** Field numbers of the keyword list. */
enum Field : int {
    FieldItemNumber = 1,
    FieldTitle = 2,
    FieldAuctionEnd = 3,
    FieldPrice = 4,
    FieldShipping = 5,
    FieldMemberName = 6,
    FieldEmail = 7,
    FieldName = 10,
    FieldStreet = 11,
    FieldTown = 12,
    FieldDelete = 99,
};

/**
 * Given the item number read from a line "Artikelnummer:", answers whether the capture
 * must stop (the user refused to store a duplicate).
 */
using DuplicateCheck = std::function<bool(const QString& itemNumber)>;

struct ParseResult {
    CaptureSlots captured;
    bool aborted = false; // a duplicate was refused; nothing is to be stored
};

/**
 * Makes one line end of every CR LF, CR and lone LF, drops backspaces, tabs and the
 * ">" quotation marks of replied mails, and ends every line with CR LF.
 */
QString Normalise(const QString& text);

/** The lines of a normalised text (the scratch file's lines, without their line ends). */
QStringList Lines(const QString& normalised);

/**
 * Parses a text (normalised or not). letEventsRun is called after each matched line
 * so that a window stays responsive; both callbacks may be empty.
 */
ParseResult Parse(const QString& text, const QVector<KeywordRow>& keywords, const SenderSettings& own,
                  const DuplicateCheck& duplicateCheck = {}, const std::function<void()>& letEventsRun = {});

/** Removes leading and trailing blanks (space characters only, not other white space). */
QString TrimBlanks(const QString& text);

} // namespace notification
