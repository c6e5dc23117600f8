/*
 * Implements the detail panel beside the grid. It shows the recordset's current auction in labels,
 * boxes, status check boxes, a role toggle and salutation options, and writes edits to the record
 * it last showed, identified by shownId_. Tick, role and salutation changes are written at once;
 * the other fields are written only on Speichern, after the amounts pass the check. showing_ marks
 * updates made by the panel itself, so the change handlers then store nothing. writing_ keeps the
 * panel's own writes from coming back through rowChanged.
 */
#include "detailpanel.h"

#include "auctionstore.h"
#include "deletion.h"
#include "recordedit.h"
#include "seams.h"
#include "weblinks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kNothingShown = QStringLiteral("Es wird keine Auktion angezeigt. Es wurde nichts gespeichert.");
const QString kShownDeleted = QStringLiteral("Die angezeigte Auktion wurde gelöscht. Es wurde nichts gespeichert.");
const QString kSaved = QStringLiteral("Die Auktion wurde gespeichert.");
const QString kWriteFailed = QStringLiteral("Die Änderung konnte nicht gespeichert werden.\r\n");
const QString kDeleteFailed = QStringLiteral("Die Auktion konnte nicht gelöscht werden.\r\n");
// Shown in the three value labels while no record is shown.
const QString kEmptyLabel = QStringLiteral("-");

// The index is both the button group ID and the position of the text stored in ColAnrede.
const QString kSalutations[] = {QStringLiteral("Neutral"), QStringLiteral("Frau"), QStringLiteral("Herr"),
                                QStringLiteral("Firma")};

// Row labels; rows 2 and 3 read differently for a buyer and a seller.
const QString kStatusLabels[] = {QStringLiteral("Angeschrieben:"),      QStringLiteral("Antwort erhalten:"),
                                 QStringLiteral("Ware verschickt:"),    QStringLiteral("Ware wurde bezahlt:"),
                                 QStringLiteral("Bewertung abgegeben:"), QStringLiteral("Diese Auktion ist abgeschlossen:"),
                                 QStringLiteral("Bewertung erhalten:")};

// A null database value becomes an empty text.
QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// A small thumbs-up, drawn so the program ships no image file for it.
QPixmap ThumbsUp(int size)
{
    // The pixmap is sized in device pixels and tagged with the ratio, so it stays sharp on
    // high-density screens.
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is laid out on a 16 by 16 grid and scaled to the requested size; at size 16 the
    // scale is 1.
    p.scale(size / 16.0, size / 16.0);
    QPainterPath hand;
    hand.moveTo(5, 7);
    hand.lineTo(7.5, 1.5);
    hand.quadTo(9.5, 1, 9.5, 3.5);
    hand.lineTo(9, 6);
    hand.lineTo(13.5, 6);
    hand.quadTo(15, 6.3, 14.5, 8);
    hand.lineTo(13, 14);
    hand.quadTo(12.6, 15, 11.5, 15);
    hand.lineTo(5, 15);
    hand.closeSubpath();
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 1.0));
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawPath(hand);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    // A darker rounded bar at the left edge, drawn after the hand so it lies on top.
    p.drawRoundedRect(QRectF(1, 7, 3.2, 8), 0.8, 0.8);
    return pixmap;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* ValueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(kEmptyLabel, parent);
    label->setObjectName(name);
    // A captured title such as "Kabel <b> 5m" is text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(200);
    // The Ignored horizontal policy stops a long title from widening the panel; the 200-pixel
    // minimum still holds.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLineEdit* Box(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}
} // namespace

DetailPanel::DetailPanel(AuctionStore* store, QWidget* parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("detailPanel"));
    BuildUi();
    // Changes made to the record elsewhere reach FollowStoredChange through this signal.
    connect(&store_->Recordset(), &AuctionRecordset::rowChanged, this, &DetailPanel::FollowStoredChange);
}

AuctionRecordset& DetailPanel::Recordset() { return store_->Recordset(); }

QString DetailPanel::ArticleNumberText() const { return articleNumber_->text(); }
QString DetailPanel::ArticleText() const { return article_->text(); }

void DetailPanel::BuildUi()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildAuctionGroup());
    left->addWidget(BuildPersonGroup());
    left->addStretch(1);
    // The left and middle columns share the width equally; the button column keeps its own size.
    layout->addLayout(left, 3);

    auto* middle = new QVBoxLayout;
    auto* roleRow = new QHBoxLayout;
    roleRow->addWidget(Caption(QStringLiteral("Sie sind der:"), this));
    role_ = new QPushButton(this);
    role_->setObjectName(QStringLiteral("tglRolle"));
    role_->setCheckable(true);
    role_->setToolTip(QStringLiteral("Bitte wählen Sie ob Sie Verkäufer oder Käufer dieser Auktion sind"));
    // Sized for the longer caption "Verkäufer" plus room, so switching captions does not resize
    // the button.
    role_->setMinimumWidth(role_->fontMetrics().horizontalAdvance(QStringLiteral("Verkäufer")) + 40);
    SetRoleCaption(false);
    connect(role_, &QPushButton::toggled, this, &DetailPanel::RoleToggled);
    roleRow->addWidget(role_);
    roleRow->addStretch(1);
    middle->addLayout(roleRow);

    buyItNow_ = new QLabel(QStringLiteral("Sofortkauf - Auktion"), this);
    buyItNow_->setObjectName(QStringLiteral("lblSofortkauf"));
    QFont bold = buyItNow_->font();
    bold.setBold(true);
    buyItNow_->setFont(bold);
    buyItNow_->setStyleSheet(QStringLiteral("color: #b71c1c;"));
    QSizePolicy keepPlace = buyItNow_->sizePolicy();
    // The hidden label keeps its place, so the layout does not shift when it appears.
    keepPlace.setRetainSizeWhenHidden(true);
    buyItNow_->setSizePolicy(keepPlace);
    buyItNow_->hide();
    middle->addWidget(buyItNow_);
    middle->addWidget(BuildStatusGroup());

    middle->addWidget(Caption(QStringLiteral("Bemerkungen:"), this));
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("Bemerkungen"));
    remarks_->setTabChangesFocus(true);
    // Room for three lines of text.
    remarks_->setMinimumHeight(remarks_->fontMetrics().lineSpacing() * 3 + 10);
    middle->addWidget(remarks_, 1);
    layout->addLayout(middle, 3);

    layout->addWidget(BuildButtonColumn());
    // Starts with "-" labels and empty boxes until a record is shown.
    ClearTexts();
}

QWidget* DetailPanel::BuildAuctionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Auktionsdaten:"), this);
    group->setObjectName(QStringLiteral("grpAuktionsdaten"));
    auto* grid = new QGridLayout(group);
    // A control that shows a column carries the column's name, so the mail code finds
    // what the panel shows, unsaved edits included.
    articleNumber_ = ValueLabel(QStringLiteral("Artikelnummer"), group);
    article_ = ValueLabel(QStringLiteral("Artikel"), group);
    auctionEnd_ = ValueLabel(QStringLiteral("Auktionsende"), group);
    price_ = Box(QStringLiteral("Kaufpreis"), group);
    shipping_ = Box(QStringLiteral("Versandkosten"), group);

    grid->addWidget(Caption(QStringLiteral("Artikelnummer:"), group), 0, 0);
    // Spans two columns, so the value lines up across the EUR caption and the box of the rows
    // below.
    grid->addWidget(articleNumber_, 0, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Artikelbeschreibung:"), group), 1, 0);
    grid->addWidget(article_, 1, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Auktionsende:"), group), 2, 0);
    grid->addWidget(auctionEnd_, 2, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Kaufpreis:"), group), 3, 0);
    grid->addWidget(Caption(QStringLiteral("EUR"), group), 3, 1);
    grid->addWidget(price_, 3, 2);
    grid->addWidget(Caption(QStringLiteral("Versandkosten:"), group), 4, 0);
    grid->addWidget(Caption(QStringLiteral("EUR"), group), 4, 1);
    grid->addWidget(shipping_, 4, 2);
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* DetailPanel::BuildPersonGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Persönliche Daten von..."), this);
    group->setObjectName(QStringLiteral("grpPersoenlich"));
    auto* grid = new QGridLayout(group);
    member_ = Box(QStringLiteral("Mitgliedsname_K"), group);
    email_ = Box(QStringLiteral("EMail_K"), group);
    name_ = Box(QStringLiteral("Name_K"), group);
    street_ = Box(QStringLiteral("Strasse_K"), group);
    town_ = Box(QStringLiteral("Ort_K"), group);

    auto* options = new QHBoxLayout;
    salutations_ = new QButtonGroup(group);
    // Same order as kSalutations, so name, text and button ID share an index.
    const char* names[] = {"optNeutral", "optFrau", "optHerr", "optFirma"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(kSalutations[i], group);
        option->setObjectName(QString::fromLatin1(names[i]));
        salutations_->addButton(option, i);
        options->addWidget(option);
    }
    options->addStretch(1);
    // A click counts even on the option already selected: a record without a stored
    // salutation shows the option of the record before, and choosing it must store it.
    connect(salutations_, &QButtonGroup::idClicked, this, &DetailPanel::SalutationChosen);

    int row = 0;
    // The options fill row 0 across both columns; each caption and its box follow on the next
    // rows.
    grid->addLayout(options, row++, 0, 1, 2);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Mitgliedsname:", member_}, {"E-Mail:", email_}, {"Name:", name_}, {"Strasse:", street_}, {"Ort:", town_}};
    for (const auto& [caption, box] : rows) {
        grid->addWidget(Caption(QString::fromUtf8(caption), group), row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* DetailPanel::BuildStatusGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Auktionsstatus:"), this);
    group->setObjectName(QStringLiteral("grpAuktionsstatus"));
    auto* grid = new QGridLayout(group);
    // One pixmap serves every icon label.
    const QPixmap icon = ThumbsUp(16);
    for (int row = 0; row < 7; ++row) {
        statusLabels_[row] = Caption(kStatusLabels[row], group);
        statusLabels_[row]->setObjectName(QStringLiteral("lblStatus%1").arg(row));
        // The caption starts as "Nein"; ShowFlags later puts the stored text there.
        status_[row] = new QCheckBox(QStringLiteral("Nein"), group);
        status_[row]->setObjectName(QStringLiteral("chkStatus%1").arg(row));
        // row is captured by value, so each box reports its own row.
        connect(status_[row], &QCheckBox::toggled, this, [this, row] { StatusChanged(row); });
        // The done row gets no icon label; later code tests icons_[row] before using it.
        if (row == recordedit::kDoneRow)
            continue;
        icons_[row] = new QLabel(group);
        icons_[row]->setObjectName(QStringLiteral("imgStatus%1").arg(row));
        icons_[row]->setPixmap(icon);
        QSizePolicy keepPlace = icons_[row]->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        icons_[row]->setSizePolicy(keepPlace);
        icons_[row]->hide();
    }
    // Top to bottom 0, 1, 2, 3, 6, 4; the done flag stands apart to the right.
    int line = 0;
    for (int row : {0, 1, 2, 3, 6, 4}) {
        grid->addWidget(statusLabels_[row], line, 0);
        grid->addWidget(status_[row], line, 1);
        // Row 5 is not in this list, so each icon used here was made above.
        grid->addWidget(icons_[row], line, 2);
        ++line;
    }
    statusLabels_[recordedit::kDoneRow]->setWordWrap(true);
    // The done label spans rows 0 and 1 of column 4, aligned to the bottom, and its box sits on
    // row 2 aligned to the top, so the two read as a pair; column 3 is a 12-pixel gap.
    grid->addWidget(statusLabels_[recordedit::kDoneRow], 0, 4, 2, 1, Qt::AlignBottom);
    grid->addWidget(status_[recordedit::kDoneRow], 2, 4, Qt::AlignTop);
    grid->setColumnMinimumWidth(3, 12);
    grid->setColumnStretch(4, 1);
    return group;
}

QWidget* DetailPanel::BuildButtonColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("buttonColumn"));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);

    // The spin button: "Vorige Auktion" beside the upper arrow, "Nächste Auktion" beside the lower.
    auto* spin = new QWidget(column);
    spin->setObjectName(QStringLiteral("spinNavigation"));
    const QString tip = QStringLiteral("Navigieren Sie durch die einzelnen Datensätze");
    spin->setToolTip(tip);
    auto* spinGrid = new QGridLayout(spin);
    spinGrid->setContentsMargins(0, 0, 0, 0);
    spinGrid->setVerticalSpacing(0);
    auto* previous = new QToolButton(spin);
    previous->setObjectName(QStringLiteral("cmdVorige"));
    previous->setArrowType(Qt::UpArrow);
    previous->setToolTip(tip);
    auto* next = new QToolButton(spin);
    next->setObjectName(QStringLiteral("cmdNaechste"));
    next->setArrowType(Qt::DownArrow);
    next->setToolTip(tip);
    spinGrid->addWidget(Caption(QStringLiteral("Vorige Auktion"), spin), 0, 0);
    spinGrid->addWidget(previous, 0, 1);
    spinGrid->addWidget(Caption(QStringLiteral("Nächste Auktion"), spin), 1, 0);
    spinGrid->addWidget(next, 1, 1);
    connect(previous, &QToolButton::clicked, this, &DetailPanel::StepBack);
    connect(next, &QToolButton::clicked, this, &DetailPanel::StepForward);
    // The keyboard steps too, from anywhere in the main window.
    auto* backKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    // Works while the focus is anywhere in the window holding the panel, not only inside the
    // panel.
    backKey->setContext(Qt::WindowShortcut);
    connect(backKey, &QShortcut::activated, this, &DetailPanel::StepBack);
    auto* forwardKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    forwardKey->setContext(Qt::WindowShortcut);
    connect(forwardKey, &QShortcut::activated, this, &DetailPanel::StepForward);
    box->addWidget(spin);
    box->addSpacing(8);

    // Returns the button so the caller can connect or disable it.
    auto addButton = [&](const char* name, const QString& caption, const QString& toolTip) {
        auto* button = new QPushButton(caption, column);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(toolTip);
        box->addWidget(button);
        return button;
    };
    QPushButton* save =
        addButton("cmdSpeichern", QStringLiteral("Speichern"),
                  QStringLiteral("Speichert die geänderten Daten der Gruppen \"Persönliche Daten von...\" und "
                                 "\"Auktionsdaten\""));
    connect(save, &QPushButton::clicked, this, &DetailPanel::SaveCurrentRecord);
    QPushButton* deleteOne =
        addButton("cmdAuswahlLoeschen", QStringLiteral("Auswahl löschen"), QStringLiteral("Löscht die marktierte Auktion"));
    connect(deleteOne, &QPushButton::clicked, this, &DetailPanel::DeleteSelected);
    QPushButton* deleteDone =
        addButton("cmdErledigteLoeschen", QStringLiteral("Erledigte löschen"),
                  QStringLiteral("Löscht alle Auktionen die als erledigt gekennzeichnet sind"));
    connect(deleteDone, &QPushButton::clicked, this, &DetailPanel::DeleteDone);
    QPushButton* online =
        addButton("Command3", QStringLiteral("Online ansehen"), QStringLiteral("Öffnet die Auktion in Ebay "));
    connect(online, &QPushButton::clicked, this, &DetailPanel::OpenItemPage);
    box->addSpacing(8);

    // Mail, feedback and help are wired by their own windows; until then they stay disabled.
    addButton("cmdGavelbookclient", QStringLiteral("Gavelbookclient"),
              QStringLiteral("Öffnet den programmeigenen Email-Client"))
        ->setEnabled(false);
    addButton("cmdStandardclient", QStringLiteral("Standardclient"),
              QStringLiteral("Ruft den Standartmäßig genutzten Email-Client...(nicht Lotus Notes)"))
        ->setEnabled(false);
    addButton("cmdBewerten", QStringLiteral("Bewerten"),
              QStringLiteral("Wenn Sie diese Auktion bewerten wollen klicken Sie hier"))
        ->setEnabled(false);
    addButton("CommandButton8", QStringLiteral("Hilfe"), QString())->setEnabled(false);
    box->addStretch(1);
    return column;
}

void DetailPanel::ClearTexts()
{
    articleNumber_->setText(kEmptyLabel);
    article_->setText(kEmptyLabel);
    auctionEnd_->setText(kEmptyLabel);
    // The boxes are emptied, while the labels get "-".
    for (QLineEdit* box : {price_, shipping_, email_, member_, name_, street_, town_})
        box->clear();
    remarks_->clear();
    // Status boxes, role and salutation are not touched here.
    buyItNow_->hide();
}

void DetailPanel::ShowCurrentRecord()
{
    AuctionRecordset& rs = Recordset();
    // Without a current record the panel keeps what it shows, including shownId_.
    if (!rs.HasCurrent())
        return;
    const QVector<QVariant> row = rs.CurrentRow();
    // Setting the controls from the record stores nothing: the record already holds these values.
    showing_ = true;
    // Later writes go to this ID even after the cursor moves elsewhere.
    shownId_ = rs.CurrentId();
    shownWasDeleted_ = false;

    article_->setText(Text(row.at(ColArtikel)));
    articleNumber_->setText(Text(row.at(ColArtikelnummer)));
    auctionEnd_->setText(Text(row.at(ColAuktionsende)));
    price_->setText(Text(row.at(ColKaufpreis)));
    shipping_->setText(Text(row.at(ColVersandkosten)));
    email_->setText(Text(row.at(ColEMail)));
    member_->setText(Text(row.at(ColMitgliedsname)));
    name_->setText(Text(row.at(ColName)));
    street_->setText(Text(row.at(ColStrasse)));
    town_->setText(Text(row.at(ColOrt)));
    ShowFlags(row);
    // Visible only when ColSofortkauf reads as true.
    buyItNow_->setVisible(row.at(ColSofortkauf).toBool());
    QString remarks = Text(row.at(ColBemerkungen));
    // Stored remarks may use CR LF or a lone CR; both become LF, so "a\r\nb\rc" shows three lines.
    remarks.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    remarks_->setPlainText(remarks);
    // Cleared only after every control is set, so each signal fired during the update writes
    // nothing.
    showing_ = false;
}

void DetailPanel::ShowFlags(const QVector<QVariant>& row)
{
    // The captions come first, because the next loop derives each tick from the caption.
    for (size_t r = 0; r < status_.size(); ++r)
        status_[r]->setText(Text(row.at(recordedit::kStatusColumns[r])));

    // A salutation that is none of the four (or empty) leaves the options as they were.
    const QString salutation = Text(row.at(ColAnrede));
    for (int i = 0; i < 4; ++i) {
        if (salutation == kSalutations[i]) {
            salutations_->button(i)->setChecked(true);
            // Remembered so SalutationChosen can return to it when a write fails.
            salutation_ = i;
            break;
        }
    }

    // Ticked exactly for "Ja"; the box keeps the stored text as its caption ("ja" stays "ja").
    for (size_t r = 0; r < status_.size(); ++r) {
        status_[r]->setChecked(status_[r]->text() == QStringLiteral("Ja"));
        if (icons_[r])
            icons_[r]->setVisible(status_[r]->isChecked());
    }

    const QString role = Text(row.at(ColKoV));
    // Any other value, such as empty or "k", leaves the toggle, its caption and the row labels as
    // they were.
    if (role == QStringLiteral("K") || role == QStringLiteral("V")) {
        const bool buyer = role == QStringLiteral("K");
        // The toggled signal reaches RoleToggled, which returns at once while showing_ is set.
        role_->setChecked(buyer);
        SetRoleCaption(buyer);
        SetRowLabels(buyer);
    }
}

void DetailPanel::FollowStoredChange(int row)
{
    // Another part of the program (a sent mail marking the record as contacted) changed
    // the shown record: show its stored flags, so a later "Speichern" cannot write the
    // old ticks back.
    if (writing_ || shownId_ <= 0 || Recordset().IdAt(row) != shownId_)
        return;
    ShowStoredFlags();
}

void DetailPanel::ShowStoredFlags()
{
    AuctionRecordset& rs = Recordset();
    if (shownId_ <= 0)
        return;
    // Reads the shown record by its ID, not by cursor position, since the cursor may stand on
    // another record.
    QVector<QVariant> values(AuctionColumnCount);
    for (int c = 0; c < AuctionColumnCount; ++c)
        values[c] = rs.FieldOfId(shownId_, c);
    showing_ = true;
    ShowFlags(values);
    showing_ = false;
}

bool DetailPanel::WriteShown(const QMap<int, QVariant>& fields)
{
    // A shownId_ of zero or below means nothing is shown or the shown record was deleted here;
    // shownWasDeleted_ picks between the two messages.
    if (shownId_ <= 0) {
        emit notice(shownWasDeleted_ ? kShownDeleted : kNothingShown);
        return false;
    }
    QString error;
    // Set around the update, so the rowChanged this write causes is ignored by FollowStoredChange.
    writing_ = true;
    const AuctionRecordset::WriteResult result = Recordset().UpdateRecord(shownId_, fields, &error);
    writing_ = false;
    switch (result) {
    case AuctionRecordset::WriteResult::Written:
        return true;
    case AuctionRecordset::WriteResult::Missing:
        emit notice(kShownDeleted);
        return false;
    case AuctionRecordset::WriteResult::Failed:
        break;
    }
    seams::messages().Show(QString(), kWriteFailed + error, seams::Icon::Warning);
    return false;
}

void DetailPanel::StatusChanged(int row)
{
    QCheckBox* box = status_[row];
    const bool ticked = box->isChecked();
    if (!showing_) {
        // Writes only this row's column, as "Ja" or "Nein".
        if (!WriteShown({{recordedit::kStatusColumns[row], recordedit::Flag(ticked)}})) {
            // The blocker keeps the undo from calling StatusChanged again and writing a second
            // time.
            const QSignalBlocker blocker(box);
            box->setChecked(!ticked);
            return;
        }
        // The caption follows the stored text; a box captioned "ja" shows "Ja" once it is ticked
        // and stored.
        box->setText(recordedit::Flag(ticked));
    }
    // While a record is being shown only the icon follows the tick; the done row has no icon.
    if (icons_[row])
        icons_[row]->setVisible(ticked);
}

void DetailPanel::SetRoleCaption(bool pressed)
{
    role_->setText(pressed ? QStringLiteral("Käufer") : QStringLiteral("Verkäufer"));
}

void DetailPanel::SetRowLabels(bool buyer)
{
    statusLabels_[2]->setText(buyer ? QStringLiteral("Ware erhalten:") : QStringLiteral("Ware verschickt:"));
    statusLabels_[3]->setText(buyer ? QStringLiteral("Ware bezahlt:") : QStringLiteral("Ware wurde bezahlt:"));
}

void DetailPanel::RoleToggled(bool pressed)
{
    // While a record is being shown, ShowFlags sets the caption and labels itself.
    if (showing_)
        return;
    // The labels of rows 2 and 3 follow the stored role the next time the record is shown.
    if (!WriteShown({{ColKoV, recordedit::Role(pressed)}})) {
        const QSignalBlocker blocker(role_);
        role_->setChecked(!pressed);
        return;
    }
    SetRoleCaption(pressed);
}

void DetailPanel::SalutationChosen(int option)
{
    if (showing_)
        return;
    if (!WriteShown({{ColAnrede, kSalutations[option]}})) {
        // Back to the option chosen before, or to none.
        const QSignalBlocker blocker(salutations_);
        // An exclusive group does not let the checked option be unticked, so exclusivity is off
        // during the undo; with salutation_ below zero no option stays ticked.
        salutations_->setExclusive(false);
        salutations_->button(option)->setChecked(false);
        if (salutation_ >= 0)
            salutations_->button(salutation_)->setChecked(true);
        salutations_->setExclusive(true);
        return;
    }
    salutation_ = option;
}

void DetailPanel::SaveCurrentRecord()
{
    if (shownId_ <= 0) {
        emit notice(shownWasDeleted_ ? kShownDeleted : kNothingShown);
        return;
    }
    // Runs before any write; on a bad amount nothing is stored, and the box named is focused and
    // selected for retyping.
    int badField = 0;
    const QString problem = recordedit::CheckAmounts(price_->text(), shipping_->text(), &badField);
    if (!problem.isEmpty()) {
        seams::messages().Show(QString(), problem, seams::Icon::Warning);
        // badField 0 means the price box, 1 the shipping box.
        QLineEdit* box = badField == 0 ? price_ : shipping_;
        box->setFocus();
        box->selectAll();
        return;
    }
    recordedit::PanelValues v;
    v.article = article_->text();
    v.articleNumber = articleNumber_->text();
    v.auctionEnd = auctionEnd_->text();
    v.price = price_->text();
    v.shipping = shipping_->text();
    v.email = email_->text();
    v.member = member_->text();
    v.name = name_->text();
    v.street = street_->text();
    v.town = town_->text();
    // The ticks are read from the check state, not from the captions.
    for (size_t r = 0; r < status_.size(); ++r)
        v.status[r] = status_[r]->isChecked();
    v.buyer = role_->isChecked();
    // The remarks keep the line ends of the old text box.
    v.remarks = remarks_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (!WriteShown(recordedit::SaveFields(v)))
        return;
    // Only after a successful write do the captions become "Ja" or "Nein"; after a failed one they
    // keep the stored texts.
    for (size_t r = 0; r < status_.size(); ++r)
        status_[r]->setText(recordedit::Flag(v.status[r]));
    emit notice(kSaved);
}

void DetailPanel::StepForward()
{
    AuctionRecordset& rs = Recordset();
    // BOF or EOF means there is no current record, so the step does nothing.
    if (rs.IsBOF() || rs.IsEOF())
        return;
    rs.MoveNext();
    // Stepping past the last record wraps to the first; with a single record the panel stays on
    // it.
    if (rs.IsEOF())
        rs.MoveFirst();
    ShowCurrentRecord();
}

void DetailPanel::StepBack()
{
    AuctionRecordset& rs = Recordset();
    if (rs.IsBOF() || rs.IsEOF())
        return;
    rs.MovePrevious();
    // Stepping before the first record wraps to the last.
    if (rs.IsBOF())
        rs.MoveLast();
    ShowCurrentRecord();
}

void DetailPanel::DeleteSelected()
{
    AuctionRecordset& rs = Recordset();
    if (!rs.HasCurrent())
        return;
    // The question names the cursor's record, read from the recordset, not the text the panel
    // shows.
    if (!seams::messages().Ask(QString(), deletion::SelectedQuestion(Text(rs.Field(ColArtikel)))))
        return;
    const deletion::Result result = deletion::DeleteCurrent(rs);
    if (!result.Ok()) {
        seams::messages().Show(QString(), kDeleteFailed + result.error, seams::Icon::Warning);
        return;
    }
    // Reported only after a successful deletion.
    emit countChanged(rs.RecordCount());
    // The texts go; status boxes, role and salutation keep what they showed.
    ClearTexts();
    // The shown record may differ from the cursor's record. The flag is true only when the shown
    // one was removed, so the next save reports it as deleted rather than as nothing shown. A
    // shownId_ of -1 then blocks every write until another record is shown.
    shownWasDeleted_ = result.deletedIds.contains(shownId_);
    shownId_ = -1;
}

void DetailPanel::DeleteDone()
{
    AuctionRecordset& rs = Recordset();
    // An empty view or no current record ends here without asking.
    if (rs.RecordCount() == 0 || rs.IsBOF() || rs.IsEOF())
        return;
    if (!seams::messages().Ask(QString(), deletion::DoneQuestion()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // countChanged follows each single deletion, so the shown count keeps up during a long run.
    const deletion::Result result = deletion::DeleteDone(rs, [this](int count) { emit countChanged(count); });
    // The view is reloaded whether all, some or none of the done records were deleted, before the
    // cursor is restored and any error is shown.
    store_->LoadView();
    QApplication::restoreOverrideCursor();
    if (!result.Ok())
        seams::messages().Show(QString(), kDeleteFailed + result.error, seams::Icon::Warning);
}

// The link is built from the article number label as shown, not from the record.
void DetailPanel::OpenItemPage() { seams::urlOpener().Open(weblinks::ItemPage(articleNumber_->text())); }
