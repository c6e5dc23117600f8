/*
 * Shows and saves the sender settings. Each line of the settings file gets a labelled field with a
 * "#" marker. Extra fields hold the credentials that stay out of that file: the eBay password and
 * SMTP password in the secret store, and the SMTP user name in the configuration. Saving writes
 * those credentials first, then the file lines, with the password line rewritten by
 * PasswordLineOnSave. LoadSenderSettings creates a default file when none exists; otherwise it
 * reads the lines into the settings and into the window, creating the window if needed.
 * ReloadSenderSettings reapplies the file and closes the window.
 */
#include "settingswindow.h"

#include "appconfig.h"
#include "keychainsecretstore.h"
#include "paths.h"
#include "secretstore.h"
#include "seams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One label per line of the file, in file order; the label for line n is at index n - 1.
const char* const kLabels[sendersettings::kLineCount] = {"E-Mail Adresse:", "EBay-Name:", "EBay-Passwort:", "Name:",
                                                         "Strasse:",        "Ort:",       "E-Mail:",        "SMTP-Server:"};
// The same key the SMTP client reads for its user name.
const QString kSmtpUserKey = QStringLiteral("smtp/userName");

// A field under its label with the "#" marker beside it. Returns the cell holding all three.
QWidget* Cell(QWidget* parent, const QString& label, QLineEdit* field, const QString& name)
{
    auto* cell = new QWidget(parent);
    cell->setObjectName(name + QStringLiteral("Cell"));
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, cell);
    caption->setBuddy(field);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    // The field is made without a parent and is moved into its cell here.
    field->setParent(cell);
    field->setObjectName(name);
    row->addWidget(field);
    auto* marker = new QLabel(QStringLiteral("#"), cell);
    marker->setObjectName(name + QStringLiteral("Marker"));
    row->addWidget(marker);
    column->addLayout(row);
    return cell;
}
} // namespace

SettingsWindow::SettingsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Settings"));
    // Closing deletes the window, so the QPointer held by the load functions becomes null and the
    // next load builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Bitte füllen Sie die Felder die mit einem \"#\" markiert sind aus und "
                                           "lassen die anderen, wenn nicht benötigt, aus."),
                            this);
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    QVector<QWidget*> cells;
    for (int line = 1; line <= sendersettings::kLineCount; ++line) {
        // Every field shows "-" until the file is loaded into it.
        auto* field = new QLineEdit(QStringLiteral("-"));
        fields_.append(field);
        cells.append(Cell(this, QString::fromUtf8(kLabels[line - 1]), field, QStringLiteral("Text%1").arg(line)));
    }
    // The password of line 3 keeps its place in the file but is never shown here.
    fields_.at(2)->setEchoMode(QLineEdit::Password);
    cells.at(2)->hide();

    auto* first = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        first->addWidget(cells.at(i));
    layout->addLayout(first);

    auto* personal = new QLabel(QStringLiteral("Persönliche Angaben:"), this);
    personal->setObjectName(QStringLiteral("personalHeading"));
    layout->addWidget(personal);
    auto* grid = new QGridLayout;
    grid->addWidget(cells.at(3), 0, 0);
    grid->addWidget(cells.at(4), 1, 0);
    grid->addWidget(cells.at(5), 2, 0);
    auto* note = new QLabel(QStringLiteral("Diese wird für den E-Mail-Versand verwendet !!! ACHTUNG: Der interne "
                                           "Mail-Client funktioniert nicht mit einem AOL-Account !!!"),
                            this);
    note->setObjectName(QStringLiteral("mailNote"));
    note->setWordWrap(true);
    grid->addWidget(note, 0, 1);
    grid->addWidget(cells.at(6), 1, 1);
    grid->addWidget(cells.at(7), 2, 1);
    layout->addLayout(grid);

    // Credentials that never go into Setup.cck.
    auto* credentials = new QGridLayout;
    // The field is taken by reference, so the member pointer passed in is set to the new edit.
    auto addCredential = [&](int row, const QString& label, QLineEdit*& field, const QString& name, bool secret) {
        field = new QLineEdit(this);
        field->setObjectName(name);
        if (secret)
            field->setEchoMode(QLineEdit::Password);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field);
        credentials->addWidget(caption, row, 0);
        credentials->addWidget(field, row, 1);
    };
    addCredential(0, QStringLiteral("EBay-Passwort:"), ebayPassword_, QStringLiteral("ebayPasswordBox"), true);
    addCredential(1, QStringLiteral("SMTP-Benutzername:"), smtpUser_, QStringLiteral("smtpUserBox"), false);
    addCredential(2, QStringLiteral("SMTP-Kennwort:"), smtpPassword_, QStringLiteral("smtpPasswordBox"), true);
    layout->addLayout(credentials);
    // The note appears only when the secret store does not keep values beyond the session.
    if (!secrets::Store().Persistent()) {
        auto* memoryOnly = new QLabel(KeychainSecretStore::MemoryOnlyMessage(), this);
        memoryOnly->setObjectName(QStringLiteral("memoryOnlyNote"));
        memoryOnly->setWordWrap(true);
        layout->addWidget(memoryOnly);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(QStringLiteral("Speichern"), this);
    save->setObjectName(QStringLiteral("Command1"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::SaveSenderSettings);
    // Cancel closes, which deletes the window and throws away any edits.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SettingsWindow::LoadCredentials(const SenderSettings& settings)
{
    ebayPassword_->setText(settings.ebayPassword);
    // The eBay password comes from the settings, where ResolvePassword has put it; the SMTP user
    // comes from the configuration and its password from the secret store.
    smtpUser_->setText(appconfig::Value(kSmtpUserKey));
    smtpPassword_->setText(secrets::Store().Read(secrets::kSmtpPassword));
}

bool SettingsWindow::SaveSenderSettings()
{
    // Only the eBay write result is kept; it decides what PasswordLineOnSave puts on the password
    // line.
    const bool passwordStored = secrets::Store().Write(secrets::kEbayPassword, ebayPassword_->text());
    secrets::Store().Write(secrets::kSmtpPassword, smtpPassword_->text());
    appconfig::SetValue(kSmtpUserKey, smtpUser_->text());

    QStringList lines;
    for (int line = 1; line <= sendersettings::kLineCount; ++line)
        lines << Field(line)->text();
    lines[sendersettings::kPasswordLine - 1] =
        sendersettings::PasswordLineOnSave(Field(sendersettings::kPasswordLine)->text(), passwordStored);
    QString error;
    // If the write fails, a critical message is shown, the fields keep what was typed, and saved
    // is not emitted.
    if (!sendersettings::Write(lines, &error)) {
        seams::messages().Show(QString(), error, seams::Icon::Critical);
        return false;
    }
    // The password field now shows exactly what went into the file.
    Field(sendersettings::kPasswordLine)->setText(lines.at(sendersettings::kPasswordLine - 1));
    emit saved();
    return true;
}

namespace sendersettings {

void LoadSenderSettings(SenderSettings& settings, QPointer<SettingsWindow>& window)
{
    // A missing file only gets the default written; the settings and the window stay as they were.
    if (!paths::FileExists(FilePath())) {
        CreateDefault();
        return;
    }
    QStringList lines;
    if (!ReadLines(&lines))
        return;
    // Builds a new window if there is none, for example after a close has deleted the last one.
    if (!window)
        window = new SettingsWindow;
    ApplyLines(lines, &settings);
    // Must run before LoadCredentials, which puts settings.ebayPassword into the password field.
    ResolvePassword(lines, &settings);
    // One field is filled per line read, so field n shows line n.
    for (int i = 0; i < lines.size(); ++i)
        window->Field(i + 1)->setText(lines.at(i));
    window->LoadCredentials(settings);
}

void ReloadSenderSettings(SenderSettings& settings, QPointer<SettingsWindow>& window)
{
    QStringList lines;
    // If the file cannot be read, the settings keep their old values, but the window is still
    // closed.
    if (ReadLines(&lines)) {
        ApplyLines(lines, &settings);
        ResolvePassword(lines, &settings);
    }
    if (window)
        window->close();
}

} // namespace sendersettings
