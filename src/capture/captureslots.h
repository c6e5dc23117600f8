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
    QString ownAddress; // compared only, never stored
    QString memberName;
    QString email;
    QString name;
    QString street;
    QString town;
    bool buyItNow = false;

    /** Empties the twelve text slots; the buy-it-now flag is the capture's to reset. */
    void ClearTexts()
    {
        for (QString* s : {&itemNumber, &title, &auctionEnd, &price, &shipping, &ownMemberName, &ownAddress,
                           &memberName, &email, &name, &street, &town})
            s->clear();
    }
};
