// Writes N realistic auctions into an ebay.mdb made from the delivered empty one:
//   gavel-gen-auctions OUT.mdb N [SEED]
// Mixed roles and flags, German names with umlauts, amounts in German notation.
#include "views.h"

#include <QFile>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <string>

namespace {
// Pools for pick; the words may carry umlauts and ß as UTF-8 bytes.
const char* const kFirst[] = {"Jürgen", "Anna", "Björn", "Käthe", "Özlem", "Peter", "Sabine", "Uwe", "Hans-Jörg",
                              "Maria", "Lena", "Thomas", "Ömer", "Ärne", "Frank", "Gisela", "Ute", "Klaus"};
const char* const kLast[] = {"Müller", "Schäfer", "Özdemir", "Meier", "Schmidt", "Bäcker", "Wagner", "Köhler",
                             "Günther", "Weiß", "Fuchs", "Lehmann", "Krüger", "Zimmermann", "Österreicher", "Abel"};
const char* const kThings[] = {"Märklin Lok BR 01", "Briefmarken Sammlung", "Kaffeemühle antik", "Lego Technic 8880",
                               "Schallplatte Beatles", "Porzellan Teeservice", "Fahrrad Rahmen 28\"", "Uhr Glashütte",
                               "Buch Goethe Faust", "Jacke Größe L", "Playmobil Burg", "Nähmaschine Singer"};
const char* const kTowns[] = {"80331 München", "50667 Köln", "20095 Hamburg", "10115 Berlin", "01067 Dresden",
                              "70173 Stuttgart", "90402 Nürnberg", "04109 Leipzig"};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gavel-gen-auctions OUT.mdb N [SEED]\n");
        return 2;
    }
    const long n = std::atol(argv[2]);
    // Without SEED a fixed seed is used, so two runs with the same N write the same rows.
    std::mt19937 rng(argc > 3 ? unsigned(std::atol(argv[3])) : 4711u);
    auto next = [&] { return unsigned(rng()); };
    // Works only on real arrays, where sizeof arr / sizeof arr[0] is the element count (e.g. 18
    // for kFirst) and rng() % count picks an index.
    auto pick = [&](auto& arr) { return arr[rng() % (sizeof arr / sizeof arr[0])]; };

    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK)
        return 1;
    // Journal and disk sync are off, and all inserts run in one transaction committed at the end.
    // This makes bulk writing fast but leaves no journal to roll back an interrupted run.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO Einkauf (Artikelnummer, Artikel, Auktionsende, Kaufpreis, Versandkosten, "
                      "Mitgliedsname_Eigen, Anrede_K, Mitgliedsname_K, EMail_K, Name_K, Strasse_K, Ort_K, kontaktiert, "
                      "\"Antwort bekommen\", erhalten, bezahlt, \"Bewertung abgegeben\", erledigt, KoV, Sofortkauf, "
                      "Bemerkungen, \"Bewertung erhalten\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    const char* salutations[] = {"Neutral", "Frau", "Herr", "Firma"};
    // Member numbers range over a quarter of N but at least 10, e.g. 250 for N = 1000 and 10 for N
    // = 20, so member names repeat across auctions.
    const int members = int(std::max(10L, n / 4)); // about four auctions per partner
    for (long i = 0; i < n; ++i) {
        const std::string first = pick(kFirst), last = pick(kLast);
        const int m = int(rng() % members);
        // One member name in three uses the last name. About one in five passes its first byte
        // through std::tolower, which lowers ASCII initials.
        std::string member = (rng() % 3 == 0 ? last : first) + "_" + std::to_string(m);
        if (rng() % 5 == 0)
            member[0] = char(std::tolower(member[0]));
        // Ten-digit item numbers from 1000000000 to 1899999999; the same number can come up twice.
        const std::string item = std::to_string(1000000000L + long(rng() % 900000000L));
        char end[64];
        // Day 1 to 28 fits every month; the year is the literal 20 followed by 10 to 26.
        std::snprintf(end, sizeof end, "%02u.%02u.20%02u %02u:%02u:%02u MESZ", 1 + next() % 28, 1 + next() % 12,
                      10 + next() % 17, next() % 24, next() % 60, next() % 60);
        char price[32], ship[32];
        // German decimal commas. The price has 0 to 499 whole units and two-digit cents; shipping
        // has 0 to 11 units with cents 00, 25, 50 or 75.
        std::snprintf(price, sizeof price, "%u,%02u", next() % 500, next() % 100);
        std::snprintf(ship, sizeof ship, "%u,%02u", next() % 12, (next() % 4) * 25);
        const std::string name = first + " " + last;
        const std::string mail = member + "@example.de";
        const std::string street = std::string(pick(kLast)) + "straße " + std::to_string(1 + rng() % 120);
        const bool buyer = rng() % 2;
        const bool done = rng() % 3 == 0;
        // The first twelve entries fill the columns Artikelnummer to Ort_K in statement order; the
        // rest are set below.
        std::string values[22] = {item, std::string(pick(kThings)), end, price, ship, "gavelfan", salutations[rng() % 4],
                                  member, mail, name, street, pick(kTowns)};
        int k = 12;
        // The five flags kontaktiert to Bewertung abgegeben are all Ja on a done auction and
        // otherwise Ja or Nein at random. After them, erledigt follows done and KoV takes K or V.
        for (int f = 0; f < 5; ++f)
            values[k++] = (done || rng() % 2) ? "Ja" : "Nein";
        values[k++] = done ? "Ja" : "Nein";
        values[k++] = buyer ? "K" : "V";
        // SQLITE_TRANSIENT makes SQLite copy each value, since the strings die at the end of the
        // iteration.
        for (int c = 0; c < 19; ++c)
            sqlite3_bind_text(st, c + 1, values[c].c_str(), int(values[c].size()), SQLITE_TRANSIENT);
        // Sofortkauf, parameter 20, is 1 for about a quarter of the rows and NULL otherwise.
        if (rng() % 4 == 0)
            sqlite3_bind_int(st, 20, 1);
        else
            sqlite3_bind_null(st, 20);
        sqlite3_bind_text(st, 21, "-----", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 22, (done || rng() % 2) ? "Ja" : "Nein", -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            return 1;
        }
        // Reset keeps the bindings, but every parameter is bound again on each pass, so nothing
        // carries over from the previous row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // ANALYZE gathers table statistics for SQLite's query planner once all rows are in.
    sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
