/*
 * Drives one capture from text to stored row. Text comes from the clipboard or from a caller, is
 * normalised and parsed with the store's keyword list and the user's own values, and the slots go
 * to a CaptureStore built on the same auction store. Run is the common path. CaptureFromClipboard
 * wraps it with the button states, the user messages and the scratch file.
 */
#include "capturesession.h"

#include "auctionstore.h"
#include "paths.h"
#include "seams.h"
#include "sendersettings.h"
#include "textfile.h"

CaptureSession::CaptureSession(AuctionStore& store, const SenderSettings& own)
    : store_(store), own_(own), captureStore_(store)
{
}

void CaptureSession::Button(bool enabled, const QString& caption)
{
    // The button callback is optional; without one, the state changes are dropped.
    if (button_)
        button_(enabled, caption);
}

CaptureSession::Outcome CaptureSession::Run(const QString& normalised, QString* error, qint64* newId)
{
    auto checkDuplicate = [this](const QString& itemNumber) { return captureStore_.CheckDuplicate(itemNumber); };
    notification::ParseResult parsed =
        notification::Parse(normalised, store_.KeywordList(), own_, checkDuplicate, letEventsRun_);
    // The slots are kept even when the parse is refused, so Slots() shows what was read up to the
    // duplicate.
    slots_ = parsed.captured;
    if (parsed.aborted)
        return Outcome::Refused;
    return captureStore_.StoreCapturedAuction(slots_, error, newId) ? Outcome::Stored : Outcome::Failed;
}

CaptureSession::Outcome CaptureSession::CaptureText(const QString& text, QString* error, qint64* newId)
{
    return Run(notification::Normalise(text), error, newId);
}

CaptureSession::Outcome CaptureSession::CaptureFromClipboard()
{
    Button(false, BusyCaption());
    const QString text = seams::clipboard().Text();
    if (text.isEmpty()) {
        seams::messages().Show(QString(), EmptyClipboardMessage());
        Button(true, ReadyCaption());
        return Outcome::EmptyClipboard;
    }
    const QString normalised = notification::Normalise(text);
    // The scratch copy of the last captured text stays in the data folder; the parser
    // reads the text itself, so a copy that cannot be written costs nothing.
    textfile::WriteText(paths::DataFile(QStringLiteral("Zwisch.txt")), normalised + QStringLiteral("\r\n"));

    QString reason;
    // No row ID is wanted here. A refused capture shows no message; only a failed write is
    // reported.
    const Outcome outcome = Run(normalised, &reason, nullptr);
    if (outcome == Outcome::Failed)
        seams::messages().Show(QString(), CaptureStore::StoreFailedMessage(reason), seams::Icon::Critical);
    Button(true, ReadyCaption());
    return outcome;
}
