#pragma once

#include <QString>
#include <QStringList>

// Settings that belong to the installation rather than to the user's data:
// server addresses, web hosts and the password of drivers that want one.
// They live in gavelbook.ini in the config folder; a missing key takes its default.
namespace appconfig {

QString Value(const QString& key, const QString& defaultValue = QString());
void SetValue(const QString& key, const QString& value);

/** Update server base address; empty (the default) means no update check at all. */
QString UpdateServer();
/** Host of the item pages ("Online ansehen"). */
QString ItemHost();
QString EbayStartPage();
QString PostStartPage();
QString VendorWebPage();
/** Password of the keyword database, used only by a driver that needs one. */
QString KeywordDatabasePassword();

} // namespace appconfig
