#pragma once

#include "secretstore.h"

/**
 * Secrets in the desktop's keychain (Secret Service, KWallet, ...) through QtKeychain,
 * under the service name "Gavelbook". Each call waits for the keychain's answer for a
 * bounded time, so a keychain that does not answer cannot hang the program.
 */
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(int timeoutMs = 3000) : timeoutMs_(timeoutMs) {}

    QString Read(const QString& key) override;
    bool Write(const QString& key, const QString& value) override;
    bool Persistent() const override { return true; }

    /**
     * Whether a keychain answers within the time: a read of an entry that need not
     * exist comes back as found or as not found. error receives the keychain's reason.
     */
    static bool Available(int timeoutMs, QString* error = nullptr);

    /** The German note shown when passwords can be held in memory only. */
    static QString MemoryOnlyMessage()
    {
        return QStringLiteral("Es ist kein Schlüsselbund erreichbar: Kennwörter werden nur bis zum Programmende "
                              "im Speicher gehalten und nicht gespeichert.");
    }

private:
    int timeoutMs_;
};
