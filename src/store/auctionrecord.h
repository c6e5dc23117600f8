#pragma once

#include <QString>
#include <array>

// The 23 columns of table Einkauf, by position. Every read and write of an auction
// field goes through these positions; the names appear only in SQL text.
enum AuctionColumn : int {
    ColID = 0,
    ColArtikelnummer = 1,
    ColArtikel = 2,
    ColAuktionsende = 3,
    ColKaufpreis = 4,
    ColVersandkosten = 5,
    ColMitgliedsnameEigen = 6,
    ColAnrede = 7,
    ColMitgliedsname = 8,
    ColEMail = 9,
    ColName = 10,
    ColStrasse = 11,
    ColOrt = 12,
    ColKontaktiert = 13,
    ColAntwortBekommen = 14,
    ColErhalten = 15,
    ColBezahlt = 16,
    ColBewertungAbgegeben = 17,
    ColErledigt = 18,
    ColKoV = 19,
    ColSofortkauf = 20,
    ColBemerkungen = 21,
    ColBewertungErhalten = 22,
    AuctionColumnCount = 23
};

/** Column names in position order, as the delivered ebay.mdb defines them. */
inline constexpr std::array<const char*, AuctionColumnCount> kAuctionColumnNames = {
    "ID",         "Artikelnummer", "Artikel",          "Auktionsende",        "Kaufpreis",  "Versandkosten",
    "Mitgliedsname_Eigen", "Anrede_K", "Mitgliedsname_K", "EMail_K",          "Name_K",     "Strasse_K",
    "Ort_K",      "kontaktiert",   "Antwort bekommen", "erhalten",            "bezahlt",    "Bewertung abgegeben",
    "erledigt",   "KoV",           "Sofortkauf",       "Bemerkungen",         "Bewertung erhalten",
};

inline QString AuctionColumnName(int column) { return QString::fromLatin1(kAuctionColumnNames.at(column)); }

/** The column name quoted for SQL ("Antwort bekommen" has a blank). */
inline QString QuotedColumn(int column)
{
    return u'"' + AuctionColumnName(column) + u'"';
}
