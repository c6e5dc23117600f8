#pragma once

#include <QString>

// The values one capture collects before they become a row of Einkauf.
struct CaptureSlots {
    QString itemNumber;
    QString title;
    QString auctionEnd;
    QString price;
    QString shipping;
    QString ownMemberName;
    QString ownAddress;
    QString memberName;
    QString email;
    QString name;
    QString street;
    QString town;
    bool buyItNow = false;
};
