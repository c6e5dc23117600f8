/*
 * A floating one-button window that runs clipboard captures through its own CaptureSession. The
 * session's button and event callbacks are wired to the button and to processEvents. Because
 * processEvents lets clicks and close requests arrive during a capture, capturing_ blocks a second
 * capture and closeRequested_ holds back closing until the capture returns.
 */
#include "capturewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CaptureWindow::CaptureWindow(AuctionStore& store, const SenderSettings& own, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), session_(store, own)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Erfassung"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    button_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), CaptureSession::ReadyCaption(), this);
    button_->setObjectName(QStringLiteral("Command1"));
    button_->setIconSize(QSize(32, 32));
    button_->setMinimumSize(200, 60);
    button_->setDefault(true);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &CaptureWindow::Capture);

    session_.SetButtonState([this](bool enabled, const QString& caption) {
        button_->setEnabled(enabled);
        button_->setText(caption);
    });
    // Events run during parsing, which is why Capture and closeEvent guard against re-entry.
    session_.SetLetEventsRun([] { QCoreApplication::processEvents(); });
}

void CaptureWindow::Capture()
{
    // A click delivered by processEvents during a capture is ignored.
    if (capturing_)
        return;
    capturing_ = true;
    session_.CaptureFromClipboard();
    capturing_ = false;
    // A close put off by closeEvent is carried out now; with WA_DeleteOnClose the window is then
    // deleted.
    if (closeRequested_)
        close();
}

void CaptureWindow::closeEvent(QCloseEvent* event)
{
    if (capturing_) {
        // The capture still needs this window's store and button; it closes the window when done.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    emit closing();
    event->accept();
}
