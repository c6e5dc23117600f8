#pragma once

#include <QString>
#include <QUrl>

// The web addresses the main window hands to the desktop: the item page of an
// auction and the three start pages of the "Websites" menu. Hosts and pages are
// settings in gavelbook.ini (appconfig), so a moved site needs no new program.
namespace weblinks {

/** The path and query of an item page, before the article number. */
inline constexpr char16_t kItemPath[] = u"/aw-cgi/eBayISAPI.dll?ViewItem&item=";

/**
 * The item page of an article number, over https on the configured item host.
 * The number is the query's last value: it is percent-encoded, so a stray "&", "#"
 * or blank in a captured number cannot add parameters or cut the address short.
 * An item number of digits (or the placeholder "-") appears unchanged.
 */
QUrl ItemPage(const QString& articleNumber);

QUrl VendorPage();
QUrl EbayStartPage();
QUrl PostStartPage();

} // namespace weblinks
