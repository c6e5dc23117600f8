#include "mainwindow.h"

#include "auctionstore.h"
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
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>

// Internal mail window, default mail client chooser, template editor.
namespace {

/** The text a panel control shows, or nothing when the panel has no such control. */
std::optional<QString> PanelText(QWidget* panel, const QString& name)
{
    QWidget* control = panel->findChild<QWidget*>(name);
    if (!control)
        return std::nullopt;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return edit->toPlainText();
    return control->property("text").toString();
}

/**
 * The values the codes stand for: what the detail panel shows (edits not yet saved
 * included), the salutation from the stored record. Where the panel lacks a control
 * the stored field stands in.
 */
mailtemplates::TemplateValues CurrentValues(QWidget* panel, AuctionRecordset& records)
{
    const bool hasRecord = records.HasCurrent();
    auto value = [&](const char* name, int column, const QString& none) {
        if (auto text = PanelText(panel, QString::fromLatin1(name)))
            return *text;
        return hasRecord ? records.Field(column).toString() : none;
    };
    mailtemplates::TemplateValues v;
    v.article = value("Artikel", ColArtikel, QStringLiteral("-"));
    v.articleNumber = value("Artikelnummer", ColArtikelnummer, QStringLiteral("-"));
    v.price = value("Kaufpreis", ColKaufpreis, QString());
    v.shipping = value("Versandkosten", ColVersandkosten, QString());
    v.member = value("Mitgliedsname_K", ColMitgliedsname, QString());
    v.email = value("EMail_K", ColEMail, QString());
    v.name = value("Name_K", ColName, QString());
    v.street = value("Strasse_K", ColStrasse, QString());
    v.town = value("Ort_K", ColOrt, QString());
    v.salutation = hasRecord ? records.Field(ColAnrede).toString() : QString();
    return v;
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
    context.afterSent = [main] {
        if (main->AutoContacted() == QStringLiteral("1"))
            correspondence::MarkCurrentContacted(main->Store().Recordset());
    };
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
            correspondence::MarkCurrentContacted(store_->Recordset());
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
