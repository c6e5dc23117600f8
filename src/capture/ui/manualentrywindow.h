#pragma once

#include <QVector>
#include <QWidget>

class AuctionStore;
class QLineEdit;
class QRadioButton;

/**
 * The manual entry window Form6 ("manuelle Datenaufnahme"): ten boxes (Text1_0 ..
 * Text1_9), the role choice and "Speichern", which stores one row exactly as typed
 * with each press. It leaves the main window usable.
 */
class ManualEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualEntryWindow(AuctionStore& store, QWidget* parent = nullptr);

    QLineEdit* Box(int index) const { return boxes_.at(index); }

    /** Whether a typed character may enter box index, which holds current (backspace is code 8). */
    static bool AcceptsKey(int index, const QString& current, QChar typed);

    /** "Speichern": false with a message shown when the row cannot be written. */
    bool Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AuctionStore& store_;
    QVector<QLineEdit*> boxes_;
    QRadioButton* seller_ = nullptr;
    QRadioButton* buyer_ = nullptr;
};
