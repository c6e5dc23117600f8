#pragma once

#include "templates.h"

#include <QString>
#include <QUrl>
#include <functional>

class AuctionRecordset;

// Handing a prepared mail to the desktop's default mail program as a mailto: address.
namespace mailto {

/** Longer addresses are refused by some mail programs and shells: the body then stays out. */
constexpr int kMaxAddressLength = 2000;

struct Address {
    QUrl url;
    bool bodyOmitted = false;
};

/** Percent-encodes UTF-8 text for a mailto: header value; only unreserved characters stay. */
QByteArray EncodeComponent(const QString& text);

/**
 * "mailto:" + recipient + "?Subject=" + subject + "&Body=" + body, each part
 * percent-encoded (line breaks travel as %0D%0A). When the whole address would be
 * longer than kMaxAddressLength, it goes without the body.
 */
Address BuildAddress(const QString& recipient, const QString& subject, const QString& body);

/** The status bar text when the body was left out of the address. */
QString BodyOmittedMessage();
/** Shown when the desktop could not open the address. */
QString NoMailProgramMessage();
/** Shown when no auction is shown in the panel. */
QString NoDataMessage();
QString NoDataTitle();

/** What composing needs of the main window. */
struct Context {
    std::function<mailtemplates::TemplateValues()> values; // the detail panel as shown now
    std::function<void()> afterHandOff;                    // marks the record when the user asked for it
    std::function<void(const QString&)> showStatus;        // the main window's status bar
};

/**
 * Reads and expands the template for the default client, puts the text on the
 * clipboard and hands the address over. A missing template gives an empty body.
 */
void ComposeForDefaultClient(const QString& templatePath, const Context& context);

/** Opens the address through the desktop, then runs afterHandOff; a refused address is reported instead. */
void HandToDefaultClient(const QString& recipient, const QString& subject, const QString& body,
                         const Context& context);

} // namespace mailto
