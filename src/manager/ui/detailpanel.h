#pragma once

#include <QMap>
#include <QVector>
#include <QVariant>
#include <QWidget>
#include <array>

class AuctionStore;
class AuctionRecordset;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

/**
 * The detail panel below the grid: shows one auction record, edits it, steps
 * through the view, deletes and opens auctions.
 *
 * The panel keeps the ID of the record it shows. Every write (a status box, the
 * role toggle, a salutation, "Speichern") goes to that record only, and only while
 * it still exists, wherever the recordset stands meanwhile; when the panel shows
 * no record or its record is gone, nothing is stored, the control goes back to its
 * state and notice() says why.
 */
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanel(AuctionStore* store, QWidget* parent = nullptr);

    /** Fills the panel from the record the recordset stands on; without one, keeps what it shows. */
    void ShowCurrentRecord();
    /** "Speichern": checks both amounts, then writes every field of the panel in one update. */
    void SaveCurrentRecord();
    /** "Auswahl löschen": asks, deletes the record the recordset stands on, clears the texts. */
    void DeleteSelected();
    /** "Erledigte löschen": asks, deletes the done records of the view, reloads the view. */
    void DeleteDone();
    /** The spin arrows; both wrap around. */
    void StepForward();
    void StepBack();
    /** "Online ansehen": the item page of the article number the panel shows. */
    void OpenItemPage();

    /**
     * The flags, role and salutation show the stored state of the shown record again,
     * after another part of the program changed it; typed texts stay as they are.
     */
    void ShowStoredFlags();

    /** ID of the record the panel shows; -1 when it shows none. */
    qint64 ShownId() const { return shownId_; }
    QString ArticleNumberText() const;
    QString ArticleText() const;

signals:
    /** The record count after a single deletion, for the count label. */
    void countChanged(int count);
    /** A short explanation for the status bar. */
    void notice(const QString& text);

private:
    void BuildUi();
    QWidget* BuildAuctionGroup();
    QWidget* BuildPersonGroup();
    QWidget* BuildStatusGroup();
    QWidget* BuildButtonColumn();
    /** Captions and ticks of the status boxes, salutation and role, from a whole row. */
    void ShowFlags(const QVector<QVariant>& row);
    void FollowStoredChange(int row);
    void StatusChanged(int row);
    void RoleToggled(bool pressed);
    void SalutationChosen(int option);
    void SetRoleCaption(bool pressed);
    void SetRowLabels(bool buyer);
    void ClearTexts();
    /** Writes into the shown record; false (with notice or message) when nothing was stored. */
    bool WriteShown(const QMap<int, QVariant>& fields);
    AuctionRecordset& Recordset();

    AuctionStore* store_;
    qint64 shownId_ = -1;
    bool shownWasDeleted_ = false;
    bool showing_ = false;
    bool writing_ = false;
    int salutation_ = -1;

    QLabel* articleNumber_ = nullptr;
    QLabel* article_ = nullptr;
    QLabel* auctionEnd_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* shipping_ = nullptr;
    QLineEdit* member_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* town_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QButtonGroup* salutations_ = nullptr;
    QPushButton* role_ = nullptr;
    QLabel* buyItNow_ = nullptr;
    std::array<QCheckBox*, 7> status_{};
    std::array<QLabel*, 7> statusLabels_{};
    std::array<QLabel*, 7> icons_{};
};
