-- The keyword database PlatzhalterListe.mdb.
-- ListePLZ: which label of a notification mail fills which field (99 = delete the text).
-- ListeURL: web addresses by entry number (1 sign-in page, 3 feedback page pattern).
CREATE TABLE ListePLZ (
    Platzhalter TEXT,
    Feld INTEGER
);
CREATE TABLE ListeURL (
    URL TEXT,
    Nummer INTEGER
);

-- The delivered keyword list: which label of eBay's German end-of-auction mails (to
-- buyers and to sellers, auctions and buy-it-now sales) fills which field. Rows are
-- read in this order; data/README.md says which label each row serves.
INSERT INTO ListePLZ (Platzhalter, Feld) VALUES
    -- labels alone on their line, whose value follows on the next line (listed first)
    ('Name', 0),
    ('Straße', 0),
    ('Strasse', 0),
    -- delete entries: words between a label and its value
    ('mailto:', 99),
    ('Standardversand', 99),
    ('Versicherter Versand', 99),
    ('(inkl. MwSt.)', 99),
    -- item number, title, end of auction
    ('Artikelnummer:', 1),
    ('Artikelbezeichnung:', 2),
    ('Artikelname:', 2),
    ('Artikel:', 2),
    ('Auktionsende:', 3),
    ('Angebotsende:', 3),
    -- price and shipping
    ('Endpreis:', 4),
    ('Verkaufspreis:', 4),
    ('Höchstgebot:', 4),
    ('Hoechstgebot:', 4),
    ('Sofort-Kaufen-Preis:', 4),
    ('Sofortkauf-Preis:', 4),
    ('Preis:', 4),
    ('Versandkosten:', 5),
    ('Versand und Verpackung:', 5),
    ('Verpackung und Versand:', 5),
    ('Versand:', 5),
    -- member names
    ('Verkäufer:', 6),
    ('Verkaeufer:', 6),
    ('Kaeufer:', 6),
    ('Mitgliedsname des Käufers:', 6),
    ('Mitgliedsname des Kaeufers:', 6),
    ('Mitgliedsname des Verkäufers:', 6),
    ('Mitgliedsname des Verkaeufers:', 6),
    -- e-mail addresses ("Käufer: name: address")
    ('Käufer:', 7),
    ('E-Mail-Adresse des Käufers:', 7),
    ('E-Mail-Adresse des Kaeufers:', 7),
    ('E-Mail-Adresse:', 7),
    ('E-Mail:', 7),
    -- the partner's postal address
    ('Name des Käufers:', 10),
    ('Name des Kaeufers:', 10),
    ('Name:', 10),
    ('Straße:', 11),
    ('Strasse:', 11),
    ('Adresse:', 11),
    ('Ort:', 12);
