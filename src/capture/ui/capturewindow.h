#pragma once

#include "capturesession.h"

#include <QWidget>

class QPushButton;

/**
 * The capture window Form2 ("Erfassung"): one button that captures the notification
 * text on the clipboard. It floats above the other windows; closing it while a
 * capture runs is put off until the capture has ended.
 */
class CaptureWindow : public QWidget {
    Q_OBJECT
public:
    CaptureWindow(AuctionStore& store, const SenderSettings& own, QWidget* parent = nullptr);

    QPushButton* Button() const { return button_; }
    CaptureSession& Session() { return session_; }
    bool IsCapturing() const { return capturing_; }

signals:
    /** The window is about to go; the main window takes input again. */
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Capture();

    CaptureSession session_;
    QPushButton* button_ = nullptr;
    bool capturing_ = false;
    bool closeRequested_ = false;
};
