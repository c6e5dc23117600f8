#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include "sendersettings.h"
#include <memory>

class AuctionStore;
class AuctionTableModel;
class DetailPanel;
class MainMenu;
class QLabel;
class QPushButton;
class QTableView;
class SearchPanel;

/**
 * The main window Form1: menu bar, view title, grid, detail panel area, count label
 * and exit button. Load() runs the start-up sequence; closing runs the shutdown.
 */
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /** Grid heights of the two layouts, in pixels (6255 and 1815 twips). */
    static constexpr int kTallGridHeight = 417;
    static constexpr int kShortGridHeight = 121;

    explicit MainWindow(AuctionStore* store, QWidget* parent = nullptr);
    ~MainWindow() override;

    /** The start-up sequence: online checks, sender settings, databases, settings files. */
    void Load();

    AuctionStore& Store() { return *store_; }
    MainMenu& Menu() { return *menu_; }
    QTableView* Grid() const { return grid_; }
    /** The area below the grid that holds the detail panel. */
    QWidget* DetailArea() const { return detailArea_; }
    /** The detail panel in the DetailArea(); ShowCurrentRecord() shows the recordset's record again. */
    DetailPanel* Detail() const { return detail_; }
    SearchPanel* Search() const { return search_; }

    /** "1" when a sent mail marks its record as contacted, "2" when not. */
    QString AutoContacted() const { return autoContacted_; }
    /** The user's own data from Setup.cck, filled at start and after each save. */
    SenderSettings& Sender() { return senderSettings_; }
    /** Timer1: one second after the settings window saved, re-reads Setup.cck. */
    QTimer& SettingsReloadTimer() { return timer1_; }
    void SetCountLabel(int count);
    bool IsTableOnly() const;

signals:
    /** The user clicked a grid row; the recordset already stands on it. */
    void recordClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildUi();
    void ConnectMenu();
    void ChooseView(int view);
    void RunSearch();
    void SetAutoContacted(bool yes, bool write);
    void SetTableOnly(bool tableOnly, bool write);
    void ApplyLayoutSetting(const QString& value);
    void Shutdown();
    void SyncGridSelection(int row);

    // Each subsystem wires its menu entries, buttons and windows in a file of its own
    // (mainwindow_detail.cpp, mainwindow_capture.cpp, mainwindow_mail.cpp).
    void WireDetailPanel();
    void WireCapture();
    void WireCorrespondence();
    void LoadSenderSettingsAtStart();

    AuctionStore* store_;
    std::unique_ptr<MainMenu> menu_;
    AuctionTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QWidget* detailArea_ = nullptr;
    DetailPanel* detail_ = nullptr;
    SearchPanel* search_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QString autoContacted_ = QStringLiteral("1");
    SenderSettings senderSettings_;
    QTimer timer1_;
    bool shutDown_ = false;
};
