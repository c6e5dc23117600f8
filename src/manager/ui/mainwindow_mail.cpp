#include "mainwindow.h"

#include "auctionstore.h"
#include "detailpanel.h"
#include "mailto.h"
#include "mailwindow.h"
#include "menubar.h"
#include "seams.h"
#include "templatechooser.h"
#include "templateeditor.h"
#include "templates.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QPointer>
#include <QStatusBar>

// Internal mail window, default mail client chooser, template editor.
namespace {

/** The text a panel control shows; empty when the panel has no such control. */
QString PanelText(QWidget* panel, const char* name)
{
    QWidget* control = panel->findChild<QWidget*>(QString::fromLatin1(name));
    return control ? control->property("text").toString() : QString();
}

/**
 * The values the codes stand for: what the detail panel shows (edits not yet saved
 * included), the salutation from the stored record.
 */
mailtemplates::TemplateValues CurrentValues(QWidget* panel, AuctionRecordset& records)
{
    mailtemplates::TemplateValues v;
    v.article = PanelText(panel, "lblArtikel");
    v.articleNumber = PanelText(panel, "lblArtikelnummer");
    v.price = PanelText(panel, "txtKaufpreis");
    v.shipping = PanelText(panel, "txtVersandkosten");
    v.member = PanelText(panel, "txtMitgliedsname");
    v.email = PanelText(panel, "txtEMail");
    v.name = PanelText(panel, "txtName");
    v.street = PanelText(panel, "txtStrasse");
    v.town = PanelText(panel, "txtOrt");
    v.salutation = records.HasCurrent() ? records.Field(ColAnrede).toString() : QString();
    return v;
}

/**
 * Sets kontaktiert of the current record when the user chose automatic marking. When
 * the panel shows that record, its "Angeschrieben:" box follows, so that a later
 * "Speichern" of the panel does not write the old state back.
 */
void MarkContactedIfChosen(MainWindow* main)
{
    if (main->AutoContacted() != QStringLiteral("1"))
        return;
    AuctionRecordset& records = main->Store().Recordset();
    const qint64 id = records.CurrentId();
    if (!correspondence::MarkCurrentContacted(records))
        return;
    if (main->Detail() && main->Detail()->ShownId() == id) {
        if (auto* box = main->Detail()->findChild<QCheckBox*>(QStringLiteral("chkStatus0")))
            box->setChecked(true);
    }
}

QAbstractButton* FindButton(QWidget* area, const char* objectName)
{
    return area->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
}

/** "Gavelbookclient": the internal mail window for the shown auction, one at a time. */
void OpenMailWindow(MainWindow* main, const std::function<mailtemplates::TemplateValues()>& values,
                    const std::function<QString()>& role)
{
    const mailtemplates::TemplateValues shown = values();
    if (shown.article.isEmpty() || shown.articleNumber.isEmpty()) {
        seams::messages().Show(mailto::NoDataTitle(), mailto::NoDataMessage());
        return;
    }
    MailWindow* window = main->findChild<MailWindow*>(QStringLiteral("email"));
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (window) {
        // A closed window may still be unwinding its send; it goes once that is done.
        window->setObjectName(QString());
        window->deleteLater();
    }
    MailWindowContext context;
    context.panelValues = values;
    context.role = role;
    context.sender = [main] { return main->Sender(); };
    context.afterSent = [main] { MarkContactedIfChosen(main); };
    window = new MailWindow(std::move(context), main);
    window->Open();
    window->show();
}

} // namespace

void MainWindow::WireCorrespondence()
{
    auto values = [this] { return CurrentValues(DetailArea(), store_->Recordset()); };
    auto role = [this] {
        AuctionRecordset& records = store_->Recordset();
        return records.HasCurrent() ? records.Field(ColKoV).toString() : QString();
    };

    // Template editor: one window, opened without blocking the main window.
    QAction* editTexts = menu_->Action(QStringLiteral("teev"));
    // ConnectMenu disabled the entry until this window existed.
    editTexts->setEnabled(true);
    connect(editTexts, &QAction::triggered, this, [this] {
        auto* editor = findChild<TemplateEditor*>();
        if (!editor)
            editor = new TemplateEditor(this);
        editor->setWindowFlag(Qt::Window);
        editor->show();
        editor->raise();
        editor->activateWindow();
    });

    // The chooser frame for the default mail client sits above the count line.
    auto* chooser = new TemplateChooser(centralWidget());
    if (auto* layout = qobject_cast<QBoxLayout*>(centralWidget()->layout()))
        layout->insertWidget(layout->count() - 1, chooser);
    connect(chooser, &TemplateChooser::templateChosen, this, [this, values](const QString& name) {
        mailto::Context context;
        context.values = values;
        context.showStatus = [this](const QString& text) { statusBar()->showMessage(text, 15000); };
        context.afterHandOff = [this] {
            if (autoContacted_ != QStringLiteral("1"))
                return;
            MarkContactedIfChosen(this);
            store_->LoadView();
        };
        mailto::ComposeForDefaultClient(mailtemplates::TemplatePath(name), context);
    });

    // The detail panel builds its two mail buttons disabled; they come alive here.
    if (QAbstractButton* standard = FindButton(DetailArea(), "cmdStandardclient")) {
        standard->setEnabled(true);
        standard->setToolTip(QStringLiteral("Ruft den Standartmäßig genutzten Email-Client...(nicht Lotus Notes)"));
        connect(standard, &QAbstractButton::clicked, this, [this, chooser, role] {
            AuctionRecordset& records = store_->Recordset();
            if (records.IsBOF() || records.IsEOF())
                return;
            chooser->Fill(mailtemplates::TemplateNamesForRole(mailtemplates::TemplateFolder(), role()));
            chooser->show();
        });
    }
    if (QAbstractButton* internal = FindButton(DetailArea(), "cmdGavelbookclient")) {
        internal->setEnabled(true);
        internal->setToolTip(QStringLiteral("Öffnet den programmeigenen Email-Client"));
        connect(internal, &QAbstractButton::clicked, this, [this, values, role] { OpenMailWindow(this, values, role); });
    }
}
