#include "mainwindow.h"

#include "auctionstore.h"
#include "capturewindow.h"
#include "manualentrywindow.h"
#include "menubar.h"
#include "settingswindow.h"

#include <QAction>
#include <QPointer>

// Capture window, manual entry and the sender settings window.
namespace {

// The windows of the capture menu and of the settings window, owned by the main window.
class CaptureWiring : public QObject {
public:
    using QObject::QObject;
    ~CaptureWiring() override
    {
        delete capture;
        delete manual;
        delete settings;
    }
    QPointer<CaptureWindow> capture;
    QPointer<ManualEntryWindow> manual;
    QPointer<SettingsWindow> settings;
};

const QString kWiringName = QStringLiteral("captureWiring");

void ShowOnTop(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void MainWindow::WireCapture()
{
    auto* wiring = new CaptureWiring(this);
    wiring->setObjectName(kWiringName);

    // The capture window takes the main window's input while it is open.
    connect(menu_->Action(QStringLiteral("daaufstart")), &QAction::triggered, this, [this, wiring] {
        if (!wiring->capture) {
            wiring->capture = new CaptureWindow(*store_, senderSettings_);
            connect(wiring->capture, &CaptureWindow::closing, this, [this] { setEnabled(true); });
        }
        ShowOnTop(wiring->capture);
        setEnabled(false);
    });

    connect(menu_->Action(QStringLiteral("mnuManu")), &QAction::triggered, this, [this, wiring] {
        if (!wiring->manual)
            wiring->manual = new ManualEntryWindow(*store_);
        ShowOnTop(wiring->manual);
    });

    connect(menu_->Action(QStringLiteral("eeing")), &QAction::triggered, this, [this, wiring] {
        sendersettings::LoadSenderSettings(senderSettings_, wiring->settings);
        if (!wiring->settings) {
            wiring->settings = new SettingsWindow;
            wiring->settings->LoadCredentials(senderSettings_);
        }
        connect(wiring->settings, &SettingsWindow::saved, &timer1_, qOverload<>(&QTimer::start), Qt::UniqueConnection);
        ShowOnTop(wiring->settings);
    });

    // Timer1: one second after a save the settings are read again and the window closes.
    connect(&timer1_, &QTimer::timeout, this, [this, wiring] {
        timer1_.stop();
        sendersettings::ReloadSenderSettings(senderSettings_, wiring->settings);
    });
}

void MainWindow::LoadSenderSettingsAtStart()
{
    auto* wiring = static_cast<CaptureWiring*>(findChild<QObject*>(kWiringName, Qt::FindDirectChildrenOnly));
    sendersettings::LoadSenderSettings(senderSettings_, wiring->settings);
    if (wiring->settings)
        connect(wiring->settings, &SettingsWindow::saved, &timer1_, qOverload<>(&QTimer::start), Qt::UniqueConnection);
}
