#pragma once

#include <QList>
#include <QString>
#include <functional>

class AuctionRecordset;

// Removing auctions from the rows of the current view: the selected one, or every
// done one. Deletion is final; the questions are asked by the caller before.
namespace deletion {

/** The question before the selected auction goes, naming its title (column Artikel). */
QString SelectedQuestion(const QString& article);
/** The question before the done auctions of the view go. */
QString DoneQuestion();

/** Outcome of a deletion: the IDs that are gone and, when one failed, the database's reason. */
struct Result {
    QList<qint64> deletedIds;
    QString error;
    bool Ok() const { return error.isEmpty(); }
};

/** Deletes the record the recordset stands on; the cursor stays on its place. */
Result DeleteCurrent(AuctionRecordset& recordset);

/**
 * From the first row to the last, deletes each record whose erledigt is exactly "Ja"
 * (case counts). afterEach gets the record count after every single deletion. Stops
 * at the first deletion the database refuses; those deleted before stay deleted.
 */
Result DeleteDone(AuctionRecordset& recordset, const std::function<void(int recordCount)>& afterEach = {});

} // namespace deletion
