#pragma once

#include "auctionrecord.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

/**
 * The auction recordset: a keyset cursor over table Einkauf.
 *
 * Opening runs the view's query once for the row identities only; whole rows are
 * read on demand in small blocks, so a view of a million rows opens as fast as its
 * query runs and the grid reads only what it paints. There is a current position
 * (before the first row, on a row, after the last row), fields are read and written
 * by position, and Update() writes the pending fields of the current row (or inserts
 * the row begun with AddNew()) in one statement.
 *
 * A deleted row leaves the cursor "on the deleted row": there is no current record
 * until the next move, and MoveNext() then lands on the row that followed it.
 */
class AuctionRecordset : public QObject {
    Q_OBJECT
public:
    explicit AuctionRecordset(QObject* parent = nullptr);

    bool Open(const QSqlDatabase& db, const QString& idQuery, const QVariantList& binds, QString* error = nullptr);
    void Close();
    bool IsOpen() const { return open_; }

    int RecordCount() const { return int(ids_.size()); }
    /** Before the first row (always so when the recordset is empty or closed). */
    bool IsBOF() const;
    /** After the last row (always so when the recordset is empty or closed). */
    bool IsEOF() const;
    /** Stands on an existing row whose fields can be read and written. */
    bool HasCurrent() const;
    /** The index of the current row in the keyset (-1 before the first). */
    int Position() const { return pos_; }
    qint64 CurrentId() const;
    qint64 IdAt(int row) const { return row >= 0 && row < ids_.size() ? ids_.at(row) : -1; }
    int RowOfId(qint64 id) const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool MoveTo(int row);

    /** A field of the current row (or of the row being added); null when there is none. */
    QVariant Field(int column);
    /** A field of any row of the keyset, for the grid. */
    QVariant FieldAt(int row, int column);
    /** A field of the row with this ID, in the view or not; null when there is no such row. */
    QVariant FieldOfId(qint64 id, int column);
    /** Whole current row, 23 values. */
    QVector<QVariant> CurrentRow();

    /** Begins a new row; its fields are set with SetField and written by Update. */
    void AddNew();
    bool IsAdding() const { return adding_; }
    void SetField(int column, const QVariant& value);
    /** Writes the pending fields in one statement. On failure nothing is written and the edit is dropped. */
    bool Update(QString* error = nullptr);
    void CancelUpdate();
    /** Deletes the current row from the database and from the keyset. */
    bool Delete(QString* error = nullptr);

    enum class WriteResult { Written, Missing, Failed };
    /**
     * Writes fields into the row with the given ID in one statement, wherever the
     * cursor stands; the cursor does not move. Missing when no such row exists
     * (any longer); Failed with the database's reason in error.
     */
    WriteResult UpdateRecord(qint64 id, const QMap<int, QVariant>& fields, QString* error = nullptr);
    /** Whether the row with this ID still exists in the database. */
    bool RecordExists(qint64 id) const;
    /** While a removal is announced to the grid, moves are refused. */
    bool IsRemoving() const { return removing_; }

    /** Forgets cached rows, so the next read sees the database as it is now. */
    void Refresh();

signals:
    void aboutToReset();
    void reset();
    void aboutToRemoveRow(int row);
    void aboutToAppendRow(int row);
    void rowChanged(int row);
    void rowRemoved(int row);
    void rowAppended(int row);
    void currentMoved(int row);

private:
    const QVector<QVariant>* CachedRow(int row);
    void FetchBlock(int row);

    QSqlDatabase db_;
    bool open_ = false;
    QVector<qint64> ids_;
    int pos_ = -1;
    bool currentDeleted_ = false;
    bool removing_ = false;
    bool adding_ = false;
    QMap<int, QVariant> pending_;
    QHash<qint64, QVector<QVariant>> cache_;
};
