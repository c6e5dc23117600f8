#pragma once

#include "captureslots.h"

#include <QString>
#include <functional>

class AuctionRecordset;
class AuctionStore;

/**
 * Turns filled capture slots into a new row of Einkauf in the auction recordset of
 * the current view, and offers the duplicate check the parser runs as soon as it has
 * read an item number.
 */
class CaptureStore {
public:
    explicit CaptureStore(AuctionStore& store);

    static QString DuplicateTitle() { return QStringLiteral("Hinweis"); }
    static QString DuplicateQuestion()
    {
        return QStringLiteral("Diese Auktion wurde bereits aufgenommen. Wollen Sie trotzdem fortfahren?");
    }
    /** The message of a row that could not be written, with the technical reason. */
    static QString StoreFailedMessage(const QString& reason);

    /** Who answers the duplicate question (true for Yes); by default the user, through the seams. */
    void SetDuplicateAnswer(std::function<bool(const QString& itemNumber)> answer) { answer_ = std::move(answer); }
    /** Whether a stored auction clears the clipboard (the window's capture does; the command line does not). */
    void SetClearsClipboard(bool clears) { clearsClipboard_ = clears; }

    /**
     * Compares the item number with column Artikelnummer of every row of the current
     * view, in view order, and asks for each equal row: Yes ends the check at once, No
     * goes on. Returns true (stop the capture) exactly when the last answer was No.
     * An empty view asks nothing; auctions outside the view are not found. The
     * recordset's current row stays where it was.
     */
    bool CheckDuplicate(const QString& itemNumber);

    /**
     * The status of every new auction, captured or typed: the flags 13 to 17, 22 and 18
     * "Nein" (in this order) and the remarks "-----", on the row being added.
     */
    static void SetFreshStatus(AuctionRecordset& recordset);

    /** Completes empty slots and amounts that are no German numbers with their placeholders. */
    static void ApplyPlaceholders(CaptureSlots& captured);

    /**
     * Inserts the row (one statement: either all of it is written or nothing), then
     * clears the slots and the clipboard and reloads the view. On failure returns false
     * with the reason and leaves the slots and the clipboard as they were.
     */
    bool StoreCapturedAuction(CaptureSlots& captured, QString* error = nullptr, qint64* newId = nullptr);

private:
    AuctionStore& store_;
    std::function<bool(const QString&)> answer_;
    bool clearsClipboard_ = true;
};
