/*
 * Forwards each recordset change signal to the matching begin/end notification of
 * QAbstractTableModel, so attached views follow as the recordset resets, removes, appends or
 * changes rows. Cells are read from the recordset on demand through FieldAt. The three grid
 * columns are mapped onto record columns through kGridColumns.
 */
#include "auctiontablemodel.h"

#include "auctionrecord.h"
#include "recordset.h"

namespace {
// Index is the grid column, left to right; the value is the record column shown there.
constexpr int kGridColumns[] = {ColAuktionsende, ColArtikelnummer, ColArtikel};
}

AuctionTableModel::AuctionTableModel(AuctionRecordset* recordset, QObject* parent)
    : QAbstractTableModel(parent), recordset_(recordset)
{
    connect(recordset_, &AuctionRecordset::aboutToReset, this, [this] { beginResetModel(); });
    connect(recordset_, &AuctionRecordset::reset, this, [this] { endResetModel(); });
    // The table is flat, so rows are removed and inserted under the invalid root parent, one row
    // per signal.
    connect(recordset_, &AuctionRecordset::aboutToRemoveRow, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(recordset_, &AuctionRecordset::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(recordset_, &AuctionRecordset::aboutToAppendRow, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(recordset_, &AuctionRecordset::rowAppended, this, [this](int) { endInsertRows(); });
    connect(recordset_, &AuctionRecordset::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

// No range check; gridColumn must be 0, 1 or 2.
int AuctionTableModel::RecordColumn(int gridColumn) { return kGridColumns[gridColumn]; }

int AuctionTableModel::rowCount(const QModelIndex& parent) const
{
    // A closed recordset shows no rows. A valid parent gets 0 because no row has children.
    return parent.isValid() || !recordset_->IsOpen() ? 0 : recordset_->RecordCount();
}

int AuctionTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant AuctionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // Display and tooltip give the same text, so hovering shows a cut-off title in full.
    return recordset_->FieldAt(index.row(), RecordColumn(index.column())).toString();
}

QVariant AuctionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return AuctionColumnName(RecordColumn(section));
}
