/*
 * A form for entering an auction by hand: ten line edits described by kBoxes, a seller or buyer
 * choice, and Save and Cancel buttons. An event filter on every box refuses characters that the
 * item number and amount boxes do not take. Save writes the boxes' texts into a new Einkauf row
 * with the fresh status and reloads the view only when the write succeeds.
 */
#include "manualentrywindow.h"

#include "auctionstore.h"
#include "capturestore.h"
#include "seams.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
struct BoxDefinition {
    const char* label;
    int column;
};
// Box i: its label and the column of Einkauf it fills. Boxes 0..4 form "Artikeldaten:", 5..9 "Daten:".
constexpr BoxDefinition kBoxes[10] = {
    {"Artikelbeschreibung:", ColArtikel},  {"Artikelnummer:", ColArtikelnummer},
    {"Auktionsende:", ColAuktionsende},     {"Kaufpreis:", ColKaufpreis},
    {"Versandkosten:", ColVersandkosten},   {"Mitgliedsname:", ColMitgliedsname},
    {"E-Mail-Adresse des Käufers:", ColEMail}, {"Name:", ColName},
    {"Strasse:", ColStrasse},               {"Ort:", ColOrt},
};
// These are indexes into both kBoxes and boxes_, which agree because makeFrame appends the boxes
// in index order.
constexpr int kItemNumberBox = 1;
constexpr int kPriceBox = 3;
constexpr int kShippingBox = 4;
} // namespace

ManualEntryWindow::ManualEntryWindow(AuctionStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("manuelle Datenaufnahme"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    // Boxes first to last go into one group box. Appending them in order keeps boxes_[i] matching
    // kBoxes[i], which Save and eventFilter rely on.
    auto makeFrame = [&](const QString& title, const QString& name, int first, int last) {
        auto* frame = new QGroupBox(title, this);
        frame->setObjectName(name);
        auto* grid = new QGridLayout(frame);
        for (int i = first; i <= last; ++i) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(QStringLiteral("Text1_%1").arg(i));
            // The window sees every key of the box first, in eventFilter.
            box->installEventFilter(this);
            auto* label = new QLabel(QString::fromUtf8(kBoxes[i].label), frame);
            label->setObjectName(QStringLiteral("Label1_%1").arg(i));
            label->setBuddy(box);
            grid->addWidget(label, i - first, 0);
            grid->addWidget(box, i - first, 1);
            boxes_.append(box);
        }
        layout->addWidget(frame);
    };
    makeFrame(QStringLiteral("Artikeldaten:"), QStringLiteral("Frame1"), 0, 4);
    makeFrame(QStringLiteral("Daten:"), QStringLiteral("Frame2"), 5, 9);

    auto* role = new QGroupBox(QStringLiteral("Sind Sie..."), this);
    role->setObjectName(QStringLiteral("Frame3"));
    auto* roleLayout = new QHBoxLayout(role);
    seller_ = new QRadioButton(QStringLiteral("Verkäufer"), role);
    seller_->setObjectName(QStringLiteral("Option1"));
    // Seller is checked at the start, so a row saved without a change gets KoV "V".
    seller_->setChecked(true);
    buyer_ = new QRadioButton(QStringLiteral("Käufer"), role);
    buyer_->setObjectName(QStringLiteral("Option2"));
    roleLayout->addWidget(seller_);
    roleLayout->addWidget(buyer_);
    layout->addWidget(role);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("Speichern"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &ManualEntryWindow::Save);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// Backspace always passes. The item number box takes digits only. The amount boxes take digits and
// a single comma: typing ',' into "12" is accepted, but into "12,5" it is refused. The other boxes
// take any character.
bool ManualEntryWindow::AcceptsKey(int index, const QString& current, QChar typed)
{
    if (typed == u'\b')
        return true;
    if (index == kItemNumberBox)
        return typed >= u'0' && typed <= u'9';
    if (index == kPriceBox || index == kShippingBox)
        return (typed >= u'0' && typed <= u'9') || (typed == u',' && !current.contains(u','));
    return true;
}

bool ManualEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // indexOf gives -1 for an object that is not one of the boxes, and that object's keys pass
        // unfiltered.
        const int index = int(boxes_.indexOf(static_cast<QLineEdit*>(watched)));
        // Only typed characters are filtered: editing keys, shortcuts (paste among them)
        // and control characters pass as they are.
        const QString text = key->text();
        const bool typedCharacter = index >= 0 && text.size() == 1 && text.at(0).isPrint() &&
                                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typedCharacter && !AcceptsKey(index, boxes_.at(index)->text(), text.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ManualEntryWindow::Save()
{
    AuctionRecordset& rs = store_.Recordset();
    rs.AddNew();
    // The texts go in as typed. Unlike captured auctions, no placeholders are filled in and the
    // amounts are not checked.
    for (int i = 0; i < boxes_.size(); ++i)
        rs.SetField(kBoxes[i].column, boxes_.at(i)->text());
    rs.SetField(ColKoV, buyer_->isChecked() ? QStringLiteral("K") : QStringLiteral("V"));
    // SetFreshStatus writes into the row being added, so it has to come after AddNew and before
    // Update.
    CaptureStore::SetFreshStatus(rs);
    QString reason;
    if (!rs.Update(&reason)) {
        seams::messages().Show(QString(), CaptureStore::StoreFailedMessage(reason), seams::Icon::Critical);
        // Nothing is cleared on failure, so the boxes keep their text for another try.
        return false;
    }
    // The view is reloaded only after a successful write.
    store_.LoadView();
    return true;
}
