#pragma once

#include <QHash>
#include <QString>

// Where passwords live: the system keychain in the program, memory in tests and
// wherever no keychain answers. Keys name the secret ("ebay", "smtp").
class SecretStore {
public:
    virtual ~SecretStore() = default;
    /** The stored secret, or an empty text when there is none. */
    virtual QString Read(const QString& key) = 0;
    /** Stores (or, with an empty value, removes) a secret; false when it could not be kept. */
    virtual bool Write(const QString& key, const QString& value) = 0;
    /** False when secrets are held in memory only and are lost at exit. */
    virtual bool Persistent() const = 0;
};

/** Keeps secrets for the lifetime of the process only. */
class MemorySecretStore : public SecretStore {
public:
    QString Read(const QString& key) override { return values_.value(key); }
    bool Write(const QString& key, const QString& value) override
    {
        if (value.isEmpty())
            values_.remove(key);
        else
            values_.insert(key, value);
        return true;
    }
    bool Persistent() const override { return false; }

private:
    QHash<QString, QString> values_;
};

namespace secrets {
inline const QString kEbayPassword = QStringLiteral("ebay");
inline const QString kSmtpPassword = QStringLiteral("smtp");

/** The store in use; a MemorySecretStore until Install() puts another in place. */
SecretStore& Store();
/** Takes ownership; tests install a MemorySecretStore. */
void Install(SecretStore* store);
} // namespace secrets
