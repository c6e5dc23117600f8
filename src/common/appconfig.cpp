/*
 * Reads and writes installation settings in an INI file in the config folder. Each call opens the
 * file afresh through QSettings, so a value written by SetValue is seen by the next Value without
 * any shared state. Each accessor below is only a key with its default.
 */
#include "appconfig.h"

#include "paths.h"

#include <QSettings>

namespace appconfig {
namespace {
QString IniPath() { return paths::ConfigFile(QStringLiteral("gavelbook.ini")); }
} // namespace

QString Value(const QString& key, const QString& defaultValue)
{
    QSettings s(IniPath(), QSettings::IniFormat);
    return s.value(key, defaultValue).toString();
}

void SetValue(const QString& key, const QString& value)
{
    QSettings s(IniPath(), QSettings::IniFormat);
    s.setValue(key, value);
    // sync forces the write to disk before this call returns, instead of waiting for the QSettings
    // object to be destroyed.
    s.sync();
}

QString UpdateServer() { return Value(QStringLiteral("update/server")); }
QString ItemHost() { return Value(QStringLiteral("web/itemHost"), QStringLiteral("www.ebay.de")); }
QString EbayStartPage() { return Value(QStringLiteral("web/ebayStart"), QStringLiteral("https://www.ebay.de/")); }
QString PostStartPage() { return Value(QStringLiteral("web/postStart"), QStringLiteral("https://www.deutschepost.de/")); }
QString VendorWebPage() { return Value(QStringLiteral("web/vendor"), QStringLiteral("https://gavelbook.de/")); }
QString KeywordDatabasePassword() { return Value(QStringLiteral("database/keywordPassword"), QStringLiteral("TqHwKM1987")); }

} // namespace appconfig
