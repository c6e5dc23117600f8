#pragma once

#include "capturestore.h"
#include "notificationparser.h"

#include <functional>

class AuctionStore;
struct SenderSettings;

/**
 * One capture from start to store: reads the text (from the clipboard or given),
 * keeps the scratch copy Zwisch.txt, runs the parser with the keyword list and the
 * user's own values, and hands the slots to the capture store.
 */
class CaptureSession {
public:
    enum class Outcome { Stored, EmptyClipboard, Refused, Failed };

    CaptureSession(AuctionStore& store, const SenderSettings& own);

    static QString EmptyClipboardMessage()
    {
        return QStringLiteral("Sie haben keinen Text in der Zwischenablage...,Datenaufnahme nicht möglich!");
    }
    static QString ReadyCaption() { return QStringLiteral("Daten aufnehmen"); }
    static QString BusyCaption() { return QStringLiteral("Bitte warten"); }

    /** The capture button: enabled or not, with its caption. */
    void SetButtonState(std::function<void(bool enabled, const QString& caption)> state) { button_ = std::move(state); }
    /** Called after each matched line so that windows stay responsive. */
    void SetLetEventsRun(std::function<void()> run) { letEventsRun_ = std::move(run); }

    CaptureStore& Store() { return captureStore_; }
    const CaptureSlots& Slots() const { return slots_; }

    /**
     * The button's capture: the clipboard's text is parsed and stored. An empty
     * clipboard and a row that cannot be written are reported to the user; the
     * button is ready again in every case.
     */
    Outcome CaptureFromClipboard();

    /** Parses and stores one text without clipboard and scratch file; error receives the reason of a failure. */
    Outcome CaptureText(const QString& text, QString* error = nullptr, qint64* newId = nullptr);

private:
    Outcome Run(const QString& normalised, QString* error, qint64* newId);
    void Button(bool enabled, const QString& caption);

    AuctionStore& store_;
    const SenderSettings& own_;
    CaptureStore captureStore_;
    CaptureSlots slots_;
    std::function<void(bool, const QString&)> button_;
    std::function<void()> letEventsRun_;
};
