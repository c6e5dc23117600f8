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
