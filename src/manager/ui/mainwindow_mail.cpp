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
/**
 * The record a mail is about: the one the detail panel shows, kept by its ID, so that
 * after a view change or a search the mail and its mark never go to another record.
 * Without a shown record, the recordset's current one.
 */
qint64 MailRecordId(MainWindow* main)
{
    if (main->Detail() && main->Detail()->ShownId() > 0)
        return main->Detail()->ShownId();
    return main->Store().Recordset().CurrentId();
}

mailtemplates::TemplateValues CurrentValues(MainWindow* main)
{
    QWidget* panel = main->DetailArea();
    AuctionRecordset& records = main->Store().Recordset();
    mailtemplates::TemplateValues v;
    v.article = PanelText(panel, "Artikel");
    v.articleNumber = PanelText(panel, "Artikelnummer");
    v.price = PanelText(panel, "Kaufpreis");
    v.shipping = PanelText(panel, "Versandkosten");
    v.member = PanelText(panel, "Mitgliedsname_K");
    v.email = PanelText(panel, "EMail_K");
    v.name = PanelText(panel, "Name_K");
    v.street = PanelText(panel, "Strasse_K");
    v.town = PanelText(panel, "Ort_K");
    v.salutation = records.FieldOfId(MailRecordId(main), ColAnrede).toString();
    return v;
}

/**
 * Sets kontaktiert of the mail's record when the user chose automatic marking. When
 * the panel shows that record, its "Angeschrieben:" box follows, so that a later
 * "Speichern" of the panel does not write the old state back.
 */
void MarkContactedIfChosen(MainWindow* main)
{
    if (main->AutoContacted() != QStringLiteral("1"))
        return;
    AuctionRecordset& records = main->Store().Recordset();
    const qint64 id = MailRecordId(main);
    if (records.UpdateRecord(id, {{ColKontaktiert, QStringLiteral("Ja")}}) != AuctionRecordset::WriteResult::Written)
        return;
    // Within the view the panel follows the change by itself; outside it, it is told.
    if (main->Detail() && main->Detail()->ShownId() == id && records.RowOfId(id) < 0)
        main->Detail()->ShowStoredFlags();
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
    auto values = [this] { return CurrentValues(this); };
    auto role = [this] { return store_->Recordset().FieldOfId(MailRecordId(this), ColKoV).toString(); };

    // Template editor: one window, opened without blocking the main window.
    QAction* editTexts = menu_->Action(QStringLiteral("teev"));
    connect(editTexts, &QAction::triggered, this, [this] {
        auto* editor = findChild<TemplateEditor*>();
        // "Beenden" drops what was typed: a closed editor opens again empty.
        if (editor && !editor->isVisible()) {
            delete editor;
            editor = nullptr;
        }
        if (!editor) {
            editor = new TemplateEditor(this);
            editor->setWindowFlag(Qt::Window);
        }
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
