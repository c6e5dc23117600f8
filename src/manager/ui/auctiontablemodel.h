#pragma once

#include <QAbstractTableModel>

class AuctionRecordset;

/**
 * The grid's model: three columns ("Auktionsende", "Artikelnummer", "Artikel") over
 * the auction recordset. It holds no rows of its own; the recordset reads the rows
 * the grid paints, block by block.
 */
class AuctionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AuctionTableModel(AuctionRecordset* recordset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /** The record column shown in a grid column. */
    static int RecordColumn(int gridColumn);

private:
    AuctionRecordset* recordset_;
};
