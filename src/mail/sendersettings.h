#pragma once

#include <QString>

// The user's own data, one text per line of Setup.cck.
struct SenderSettings {
    QString ownEmail;     // line 1
    QString ebayName;     // line 2
    QString ebayPassword; // line 3 (kept in the keychain, not in the file)
    QString ownName;      // line 4
    QString ownStreet;    // line 5
    QString ownTown;      // line 6
    QString sendEmail;    // line 7
    QString smtpServer;   // line 8
};
