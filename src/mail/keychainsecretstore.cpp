/*
 * Stores secrets in the platform keychain through QtKeychain under one service name and makes its
 * asynchronous jobs synchronous. Read, Write and Available each create a job and hand it to
 * RunJob, which waits in a local event loop for either the result or a timeout and returns an
 * Outcome. A timed-out call reports failure while the job keeps running.
 */
#include "keychainsecretstore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Gavelbook");

// finished stays false when the timeout comes first, and error then keeps OtherError.
struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QString text;
};

// Runs the job and waits for it at most timeoutMs. A job that has not answered by then
// is left to finish and delete itself; its late answer goes nowhere.
Outcome RunJob(QKeychain::Job* job, int timeoutMs)
{
    Outcome outcome;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the receiver, so disconnecting from it below removes this lambda before outcome
    // and loop go out of scope.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = read->textData();
        loop.quit();
    });
    // The job deletes itself after finishing, which is why it is never deleted here, even after a
    // timeout.
    job->setAutoDelete(true);
    job->start();
    timer.start(timeoutMs);
    // A job that finished during start() already has its answer, so the loop is skipped.
    if (!outcome.finished)
        loop.exec();
    QObject::disconnect(job, nullptr, &loop, nullptr);
    if (!outcome.finished)
        outcome.errorText = QStringLiteral("Der Schlüsselbund hat nicht rechtzeitig geantwortet.");
    return outcome;
}
} // namespace

QString KeychainSecretStore::Read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    const Outcome o = RunJob(job, timeoutMs_);
    // Any failure or timeout gives an empty string, which callers cannot tell apart from a missing
    // entry.
    return o.finished && o.error == QKeychain::NoError ? o.text : QString();
}

bool KeychainSecretStore::Write(const QString& key, const QString& value)
{
    // An empty value deletes the entry, and an entry that did not exist counts as deleted.
    if (value.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(key);
        const Outcome o = RunJob(job, timeoutMs_);
        return o.finished && (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound);
    }
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    const Outcome o = RunJob(job, timeoutMs_);
    return o.finished && o.error == QKeychain::NoError;
}

bool KeychainSecretStore::Available(int timeoutMs, QString* error)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    // Reading a fixed key shows whether the keychain answers; EntryNotFound still proves the
    // keychain works.
    job->setKey(QStringLiteral("probe"));
    const Outcome o = RunJob(job, timeoutMs);
    const bool ok = o.finished && (o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound);
    if (!ok && error)
        *error = o.errorText;
    return ok;
}
