/*
 * Writes captured slots as a new Einkauf row through the auction store's recordset, and answers
 * the parser's duplicate question against the rows of the current view. Placeholders fill the gaps
 * before the write. Only after a successful Update are the slots cleared, the clipboard optionally
 * emptied and the view reloaded.
 */
#include "capturestore.h"

#include "auctionstore.h"
#include "money.h"
#include "seams.h"

#include <QSqlQuery>
#include <algorithm>

namespace {
const QString kMissing = QStringLiteral("Nicht vorhanden");
const QString kNo = QStringLiteral("Nein");
} // namespace

CaptureStore::CaptureStore(AuctionStore& store) : store_(store) {}

QString CaptureStore::StoreFailedMessage(const QString& reason)
{
    return QStringLiteral("Die Auktion konnte nicht gespeichert werden.\r\n%1\r\n"
                          "Es wurde nichts gespeichert; die Daten bleiben erhalten.")
        .arg(reason);
}

bool CaptureStore::CheckDuplicate(const QString& itemNumber)
{
    AuctionRecordset& rs = store_.Recordset();
    // With no open or empty recordset no row can be equal, so the capture goes on without a
    // question.
    if (!rs.IsOpen() || rs.RecordCount() == 0)
        return false;

    // The rows with this item number, then those of them that the view shows, in view order.
    QSqlQuery q(store_.AuctionDatabase());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ID FROM Einkauf WHERE Artikelnummer = ?"));
    q.addBindValue(itemNumber);
    // A failed query counts as no duplicate, so the capture proceeds.
    if (!q.exec())
        return false;
    QVector<int> rows;
    while (q.next()) {
        const int row = rs.RowOfId(q.value(0).toLongLong());
        // A negative row means the ID is not in the current view, and that row is left out.
        if (row >= 0)
            rows.append(row);
    }
    // Sorting puts the equal rows in view order; the question is asked once per row.
    std::sort(rows.begin(), rows.end());

    bool abort = false;
    // Yes returns false at once; each No sets abort and moves to the next row. With two equal
    // rows, No then Yes gives false, and No then No gives true.
    for (int i = 0; i < rows.size(); ++i) {
        const bool yes = answer_ ? answer_(itemNumber)
                                 : seams::messages().Ask(DuplicateTitle(), DuplicateQuestion());
        if (yes)
            return false;
        abort = true;
    }
    return abort;
}

void CaptureStore::SetFreshStatus(AuctionRecordset& rs)
{
    for (int column : {ColKontaktiert, ColAntwortBekommen, ColErhalten, ColBezahlt, ColBewertungAbgegeben,
                       ColBewertungErhalten, ColErledigt})
        rs.SetField(column, kNo);
    rs.SetField(ColBemerkungen, QStringLiteral("-----"));
}

void CaptureStore::ApplyPlaceholders(CaptureSlots& s)
{
    if (!Money::IsGermanNumber(s.price))
        s.price = QStringLiteral("0,00");
    if (!Money::IsGermanNumber(s.shipping))
        s.shipping = QStringLiteral("0,00");
    for (QString* text : {&s.itemNumber, &s.title, &s.auctionEnd, &s.memberName, &s.email, &s.name, &s.street, &s.town})
        if (text->isEmpty())
            *text = kMissing;
    if (s.ownMemberName.isEmpty())
        s.ownMemberName = QStringLiteral("-");
}

bool CaptureStore::StoreCapturedAuction(CaptureSlots& captured, QString* error, qint64* newId)
{
    // The placeholders go into a copy, so a failed write leaves the caller's slots untouched.
    CaptureSlots s = captured;
    ApplyPlaceholders(s);

    AuctionRecordset& rs = store_.Recordset();
    rs.AddNew();
    rs.SetField(ColArtikelnummer, s.itemNumber);
    rs.SetField(ColArtikel, s.title);
    rs.SetField(ColAuktionsende, s.auctionEnd);
    rs.SetField(ColKaufpreis, s.price.trimmed());
    rs.SetField(ColVersandkosten, s.shipping.trimmed());
    rs.SetField(ColMitgliedsnameEigen, s.ownMemberName);
    rs.SetField(ColAnrede, QStringLiteral("Neutral"));
    rs.SetField(ColMitgliedsname, s.memberName);
    rs.SetField(ColEMail, s.email);
    rs.SetField(ColName, s.name);
    rs.SetField(ColStrasse, s.street);
    rs.SetField(ColOrt, s.town);
    SetFreshStatus(rs);
    rs.SetField(ColKoV, QStringLiteral("V"));
    // The flag is only written when true; otherwise the column keeps the value the new row starts
    // with.
    if (s.buyItNow)
        rs.SetField(ColSofortkauf, true);
    QString reason;
    if (!rs.Update(&reason)) {
        if (error)
            *error = reason;
        return false;
    }
    if (newId)
        *newId = rs.CurrentId();

    // The texts are cleared only after the write succeeded; buyItNow is left for the capture to
    // reset.
    captured.ClearTexts();
    if (clearsClipboard_)
        seams::clipboard().Clear();
    store_.LoadView();
    return true;
}
