/*
 * Builds the two confirmation questions and runs deletions on the auction recordset. Each deletion
 * collects the IDs removed and the first error the database reports.
 */
#include "deletion.h"

#include "auctionrecord.h"
#include "recordset.h"

namespace deletion {

QString SelectedQuestion(const QString& article)
{
    return QStringLiteral("Wollen Sie die Auktion ") + article + QStringLiteral(" wirklich löschen ?");
}

QString DoneQuestion() { return QStringLiteral("Sollen die erledigten Auktionen wirklich gelöscht werden ?"); }

Result DeleteCurrent(AuctionRecordset& recordset)
{
    Result result;
    // The ID is taken before Delete, while the record still exists.
    const qint64 id = recordset.CurrentId();
    // The ID is recorded only on success; on failure deletedIds stays empty and error holds the
    // reason.
    if (recordset.Delete(&result.error))
        result.deletedIds << id;
    return result;
}

Result DeleteDone(AuctionRecordset& recordset, const std::function<void(int)>& afterEach)
{
    Result result;
    recordset.MoveFirst();
    while (!recordset.IsEOF()) {
        if (recordset.Field(ColErledigt).toString() == QStringLiteral("Ja")) {
            const qint64 id = recordset.CurrentId();
            // Leaves the loop with the error set; the IDs deleted before remain in the result.
            if (!recordset.Delete(&result.error))
                break;
            result.deletedIds << id;
            if (afterEach)
                afterEach(recordset.RecordCount());
        }
        recordset.MoveNext();
    }
    return result;
}

} // namespace deletion
