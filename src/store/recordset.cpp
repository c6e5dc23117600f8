/*
 * Implements the keyset cursor over Einkauf. Open runs the ID query once into ids_, and whole rows
 * are read lazily by CachedRow through FetchBlock into cache_, keyed by ID. The position lives in
 * pos_ together with currentDeleted_, and it changes only through the Move methods, Update and
 * Delete. Each change to ids_ is wrapped in an about-to/done signal pair so a listening model can
 * follow it. Edits collect in pending_ between AddNew or SetField and Update or CancelUpdate,
 * while UpdateRecord writes by ID without touching the cursor.
 */
#include "recordset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
// kBlock is the number of rows one fetch covers; once the cache holds more than kCacheLimit rows,
// it is emptied wholesale instead of evicting single rows.
constexpr int kBlock = 64;
constexpr int kCacheLimit = 8192;

QString DbError(const QSqlQuery& q) { return q.lastError().text(); }
} // namespace

AuctionRecordset::AuctionRecordset(QObject* parent) : QObject(parent) {}

bool AuctionRecordset::Open(const QSqlDatabase& db, const QString& idQuery, const QVariantList& binds, QString* error)
{
    // Closing first means a failed open leaves the recordset closed, and every path below ends
    // with reset() to match the aboutToReset() emitted next.
    Close();
    emit aboutToReset();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(idQuery)) {
        if (error)
            *error = DbError(q);
        emit reset();
        return false;
    }
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec()) {
        if (error)
            *error = DbError(q);
        emit reset();
        return false;
    }
    QVector<qint64> ids;
    // Only column 0 is read, so the ID query must select the ID first; the IDs keep the query's
    // order, which becomes the row order of the keyset.
    while (q.next())
        ids.append(q.value(0).toLongLong());
    db_ = db;
    ids_ = std::move(ids);
    open_ = true;
    pos_ = ids_.isEmpty() ? -1 : 0;
    emit reset();
    return true;
}

void AuctionRecordset::Close()
{
    const bool wasOpen = open_;
    if (wasOpen)
        emit aboutToReset();
    open_ = false;
    ids_.clear();
    cache_.clear();
    pending_.clear();
    adding_ = false;
    currentDeleted_ = false;
    pos_ = -1;
    db_ = QSqlDatabase();
    if (wasOpen)
        emit reset();
}

bool AuctionRecordset::IsBOF() const
{
    if (!open_)
        return true;
    // Standing on a deleted row counts as neither BOF nor EOF, although HasCurrent() is false
    // there.
    if (currentDeleted_)
        return false;
    return ids_.isEmpty() || pos_ < 0;
}

bool AuctionRecordset::IsEOF() const
{
    if (!open_)
        return true;
    if (currentDeleted_)
        return false;
    return ids_.isEmpty() || pos_ >= ids_.size();
}

bool AuctionRecordset::HasCurrent() const
{
    return open_ && !currentDeleted_ && pos_ >= 0 && pos_ < ids_.size();
}

qint64 AuctionRecordset::CurrentId() const { return HasCurrent() ? ids_.at(pos_) : -1; }

int AuctionRecordset::RowOfId(qint64 id) const { return int(ids_.indexOf(id)); }

void AuctionRecordset::MoveFirst()
{
    if (!open_ || removing_)
        return;
    currentDeleted_ = false;
    pos_ = ids_.isEmpty() ? -1 : 0;
    emit currentMoved(pos_);
}

void AuctionRecordset::MoveLast()
{
    if (!open_ || removing_)
        return;
    currentDeleted_ = false;
    pos_ = int(ids_.size()) - 1;
    emit currentMoved(pos_);
}

void AuctionRecordset::MoveNext()
{
    if (!open_ || removing_)
        return;
    // After Delete, pos_ already indexes the following row, so this move only clears the flag.
    // Example: with 3 rows on row 2, Delete leaves 2 rows and pos_ 2, and MoveNext then gives pos_
    // 2 == size, which is EOF.
    if (currentDeleted_)
        currentDeleted_ = false; // the row that followed the deleted one now has its index
    else if (pos_ < ids_.size())
        ++pos_;
    if (pos_ > ids_.size())
        pos_ = int(ids_.size());
    emit currentMoved(pos_);
}

void AuctionRecordset::MovePrevious()
{
    if (!open_ || removing_)
        return;
    currentDeleted_ = false;
    // From BOF, pos_ stays at -1; from EOF with 3 rows, pos_ goes from 3 to 2, the last row.
    if (pos_ >= 0)
        --pos_;
    if (pos_ >= ids_.size())
        pos_ = int(ids_.size()) - 1;
    emit currentMoved(pos_);
}

bool AuctionRecordset::MoveTo(int row)
{
    // An out-of-range row is refused without moving the cursor or emitting anything.
    if (!open_ || removing_ || row < 0 || row >= ids_.size())
        return false;
    currentDeleted_ = false;
    pos_ = row;
    emit currentMoved(pos_);
    return true;
}

void AuctionRecordset::FetchBlock(int row)
{
    if (cache_.size() > kCacheLimit)
        cache_.clear();
    // The window starts a quarter block before the row, so scrolling back also finds cached rows.
    // Example: row 100 fetches rows 84..147, and row 5 fetches rows 0..63.
    const int first = qMax(0, row - kBlock / 4);
    const int last = qMin(int(ids_.size()), first + kBlock);
    QStringList marks;
    QVariantList binds;
    // Only IDs not yet cached are bound, so a fully cached window runs no query.
    for (int r = first; r < last; ++r) {
        if (!cache_.contains(ids_.at(r))) {
            marks << QStringLiteral("?");
            binds << ids_.at(r);
        }
    }
    if (binds.isEmpty())
        return;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // On a failed prepare or exec, the cache stays as it was; CachedRow then returns null and a
    // later read tries again.
    if (!q.prepare(QStringLiteral("SELECT * FROM Einkauf WHERE ID IN (%1)").arg(marks.join(u','))))
        return;
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        return;
    while (q.next()) {
        // Values are taken by position, so the column order of Einkauf must match the column
        // constants; the cache key is read from ColID.
        QVector<QVariant> values(AuctionColumnCount);
        for (int c = 0; c < AuctionColumnCount; ++c)
            values[c] = q.value(c);
        cache_.insert(values.at(ColID).toLongLong(), values);
    }
    // Rows that vanished meanwhile read as empty rather than being fetched again and again.
    for (const QVariant& b : binds) {
        if (!cache_.contains(b.toLongLong()))
            cache_.insert(b.toLongLong(), QVector<QVariant>(AuctionColumnCount));
    }
}

const QVector<QVariant>* AuctionRecordset::CachedRow(int row)
{
    if (!open_ || row < 0 || row >= ids_.size())
        return nullptr;
    const qint64 id = ids_.at(row);
    auto it = cache_.constFind(id);
    if (it == cache_.constEnd()) {
        FetchBlock(row);
        it = cache_.constFind(id);
        // The row can still be missing here if the block query failed.
        if (it == cache_.constEnd())
            return nullptr;
    }
    // The pointer refers into cache_ and must not be kept past the next FetchBlock, which may
    // clear the cache.
    return &it.value();
}

QVariant AuctionRecordset::FieldAt(int row, int column)
{
    if (column < 0 || column >= AuctionColumnCount)
        return {};
    const QVector<QVariant>* values = CachedRow(row);
    return values ? values->at(column) : QVariant();
}

QVariant AuctionRecordset::FieldOfId(qint64 id, int column)
{
    // IDs are positive, so zero and negative IDs read as null without a query.
    if (column < 0 || column >= AuctionColumnCount || id <= 0)
        return {};
    const int row = RowOfId(id);
    if (row >= 0)
        return FieldAt(row, column);
    // A record outside the current view (the panel may still show it after a view change).
    if (!open_)
        return {};
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT %1 FROM Einkauf WHERE ID=?").arg(QuotedColumn(column)));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return q.value(0);
    return {};
}

QVariant AuctionRecordset::Field(int column)
{
    // Pending values take precedence over the database; while adding, unset columns read as null
    // instead of showing the current row's values.
    if (adding_ || pending_.contains(column)) {
        if (pending_.contains(column))
            return pending_.value(column);
        if (adding_)
            return {};
    }
    if (!HasCurrent())
        return {};
    return FieldAt(pos_, column);
}

QVector<QVariant> AuctionRecordset::CurrentRow()
{
    QVector<QVariant> row(AuctionColumnCount);
    if (!HasCurrent())
        return row;
    const QVector<QVariant>* values = CachedRow(pos_);
    return values ? *values : row;
}

void AuctionRecordset::AddNew()
{
    pending_.clear();
    adding_ = true;
}

void AuctionRecordset::SetField(int column, const QVariant& value)
{
    // ColID and lower columns cannot be set, so an ID always comes from the database.
    if (column <= ColID || column >= AuctionColumnCount)
        return;
    pending_.insert(column, value);
}

void AuctionRecordset::CancelUpdate()
{
    pending_.clear();
    adding_ = false;
}

bool AuctionRecordset::Update(QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        CancelUpdate();
        return false;
    };
    if (!open_)
        return fail(QStringLiteral("Die Auktionsdatenbank ist nicht geöffnet."));
    if (!adding_ && !HasCurrent())
        return fail(QStringLiteral("Es ist kein Datensatz ausgewählt."));
    // An existing row with nothing pending is a successful no-op, whereas an add with no fields
    // inserts a row of default values.
    if (pending_.isEmpty() && !adding_)
        return true;

    QStringList columns;
    QVariantList values;
    // QMap iterates in ascending column order, which keeps columns and values paired.
    for (auto it = pending_.constBegin(); it != pending_.constEnd(); ++it) {
        columns << QuotedColumn(it.key());
        values << it.value();
    }
    QSqlQuery q(db_);
    if (adding_) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO Einkauf DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO Einkauf (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));
        }
        if (!q.prepare(sql))
            return fail(DbError(q));
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            return fail(DbError(q));
        // The new row is appended at the end of the keyset whatever the view's filter or order,
        // and it becomes current. Example: with 5 rows, aboutToAppendRow(5) is emitted and pos_
        // becomes 5.
        const qint64 id = q.lastInsertId().toLongLong();
        pending_.clear();
        adding_ = false;
        emit aboutToAppendRow(int(ids_.size()));
        ids_.append(id);
        currentDeleted_ = false;
        pos_ = int(ids_.size()) - 1;
        emit rowAppended(pos_);
        return true;
    }

    // HasCurrent() was checked above, so pos_ is a valid index here.
    const qint64 id = ids_.at(pos_);
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    if (!q.prepare(QStringLiteral("UPDATE Einkauf SET %1 WHERE ID=?").arg(sets.join(u','))))
        return fail(DbError(q));
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.addBindValue(id);
    if (!q.exec())
        return fail(DbError(q));
    // Zero affected rows means the row was deleted elsewhere; fail() reports it and drops the
    // edit.
    if (q.numRowsAffected() == 0)
        return fail(QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    pending_.clear();
    // Dropping the cache entry makes the next read fetch the row as written.
    cache_.remove(id);
    emit rowChanged(pos_);
    return true;
}

bool AuctionRecordset::Delete(QString* error)
{
    if (!HasCurrent()) {
        if (error)
            *error = QStringLiteral("Es ist kein Datensatz ausgewählt.");
        return false;
    }
    const qint64 id = ids_.at(pos_);
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM Einkauf WHERE ID=?"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = DbError(q);
        return false;
    }
    const int row = pos_;
    // The grid moves its current row away from a row that is about to go; that must
    // not move the cursor, which stays on the place of the deleted row.
    removing_ = true;
    emit aboutToRemoveRow(row);
    ids_.removeAt(row);
    cache_.remove(id);
    // pos_ is left unchanged, so it now indexes the row that followed, or equals the size when the
    // last row was deleted.
    currentDeleted_ = true;
    pending_.clear();
    emit rowRemoved(row);
    removing_ = false;
    return true;
}

AuctionRecordset::WriteResult AuctionRecordset::UpdateRecord(qint64 id, const QMap<int, QVariant>& fields,
                                                             QString* error)
{
    auto fail = [&](WriteResult result, const QString& message) {
        if (error)
            *error = message;
        return result;
    };
    if (!open_)
        return fail(WriteResult::Failed, QStringLiteral("Die Auktionsdatenbank ist nicht geöffnet."));
    if (id <= 0)
        return fail(WriteResult::Missing, QStringLiteral("Es ist kein Datensatz ausgewählt."));
    QStringList sets;
    QVariantList values;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        // Keys outside the writable columns are skipped without any error.
        if (it.key() <= ColID || it.key() >= AuctionColumnCount)
            continue;
        sets << QuotedColumn(it.key()) + QStringLiteral("=?");
        values << it.value();
    }
    // With nothing to write, the result only reports whether the row still exists.
    if (sets.isEmpty())
        return RecordExists(id) ? WriteResult::Written
                                : fail(WriteResult::Missing, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("UPDATE Einkauf SET %1 WHERE ID=?").arg(sets.join(u','))))
        return fail(WriteResult::Failed, DbError(q));
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.addBindValue(id);
    if (!q.exec())
        return fail(WriteResult::Failed, DbError(q));
    if (q.numRowsAffected() == 0)
        return fail(WriteResult::Missing, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    cache_.remove(id);
    // A row outside the current keyset is written but emits no signal.
    const int row = RowOfId(id);
    if (row >= 0)
        emit rowChanged(row);
    return WriteResult::Written;
}

bool AuctionRecordset::RecordExists(qint64 id) const
{
    if (!open_ || id <= 0)
        return false;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT 1 FROM Einkauf WHERE ID=?"));
    q.addBindValue(id);
    return q.exec() && q.next();
}

// Only cached rows are forgotten; ids_ and the position stay, so rows added elsewhere appear only
// after the next Open, and rows deleted elsewhere read as empty.
void AuctionRecordset::Refresh() { cache_.clear(); }
