#include "weblinks.h"

#include "appconfig.h"

namespace weblinks {
namespace {
// A host setting may be written with or without scheme and trailing slash.
QString BareHost(QString host)
{
    host = host.trimmed();
    for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")}) {
        if (host.startsWith(scheme, Qt::CaseInsensitive))
            host.remove(0, scheme.size());
    }
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QUrl StartPage(const QString& address) { return QUrl(address.trimmed(), QUrl::StrictMode); }
} // namespace

QUrl ItemPage(const QString& articleNumber)
{
    QString host = BareHost(appconfig::ItemHost());
    if (host.isEmpty()) // an emptied setting would leave an address without a host
        host = QStringLiteral("www.ebay.de");
    const QString number = QString::fromLatin1(QUrl::toPercentEncoding(articleNumber));
    return QUrl(QStringLiteral("https://") + host + QString::fromUtf16(kItemPath) + number, QUrl::StrictMode);
}

QUrl VendorPage() { return StartPage(appconfig::VendorWebPage()); }
QUrl EbayStartPage() { return StartPage(appconfig::EbayStartPage()); }
QUrl PostStartPage() { return StartPage(appconfig::PostStartPage()); }

} // namespace weblinks
