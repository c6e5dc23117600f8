/*
 * Maps the panel's values onto auction columns and checks the two amount texts with
 * Money::IsGermanNumber before anything is saved.
 */
#include "recordedit.h"

#include "money.h"

namespace recordedit {

QMap<int, QVariant> SaveFields(const PanelValues& v)
{
    QMap<int, QVariant> fields{
        {ColArtikel, v.article},   {ColArtikelnummer, v.articleNumber}, {ColAuktionsende, v.auctionEnd},
        {ColKaufpreis, v.price},   {ColVersandkosten, v.shipping},      {ColEMail, v.email},
        {ColMitgliedsname, v.member}, {ColName, v.name},               {ColStrasse, v.street},
        {ColOrt, v.town},          {ColKoV, Role(v.buyer)},             {ColBemerkungen, v.remarks},
    };
    // Status row r goes to kStatusColumns[r] as "Ja" or "Nein"; for example row 5 ticked writes
    // "Ja" to ColErledigt.
    for (size_t row = 0; row < kStatusColumns.size(); ++row)
        fields.insert(kStatusColumns[row], Flag(v.status[row]));
    return fields;
}

QString CheckAmounts(const QString& price, const QString& shipping, int* firstBadField)
{
    const QString fieldNames[] = {QStringLiteral("Kaufpreis:"), QStringLiteral("Versandkosten:")};
    const QString* texts[] = {&price, &shipping};
    // The price is checked first, so when both are bad only the price is named and firstBadField
    // gets 0.
    for (int i = 0; i < 2; ++i) {
        if (Money::IsGermanNumber(*texts[i]))
            continue;
        if (firstBadField)
            *firstBadField = i;
        // The message quotes the rejected text as typed, after the field's caption.
        return QStringLiteral("Im Feld \"%1\" steht kein gültiger Betrag: \"%2\"\r\n"
                              "Bitte geben Sie eine Zahl wie 12,50 oder 1.234,56 ein. "
                              "Es wurde nichts gespeichert.")
            .arg(fieldNames[i], *texts[i]);
    }
    // An empty text means both amounts passed.
    return {};
}

} // namespace recordedit
