-- The auction database ebay.mdb: one row per finished auction.
-- Every part of the program reads and writes the 23 columns by position,
-- so their order is part of the file format.
CREATE TABLE Einkauf (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Artikelnummer TEXT,
    Artikel TEXT,
    Auktionsende TEXT,
    Kaufpreis TEXT,
    Versandkosten TEXT,
    Mitgliedsname_Eigen TEXT,
    Anrede_K TEXT,
    Mitgliedsname_K TEXT,
    EMail_K TEXT,
    Name_K TEXT,
    Strasse_K TEXT,
    Ort_K TEXT,
    kontaktiert TEXT,
    "Antwort bekommen" TEXT,
    erhalten TEXT,
    bezahlt TEXT,
    "Bewertung abgegeben" TEXT,
    erledigt TEXT,
    KoV TEXT,
    Sofortkauf BOOLEAN,
    Bemerkungen TEXT,
    "Bewertung erhalten" TEXT
);
