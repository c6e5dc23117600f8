#pragma once

#include "sendersettings.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

/**
 * The settings window Form7 ("Settings"): the eight texts of Setup.cck, then the
 * passwords (kept in the secret store) and the SMTP user name (kept in gavelbook.ini).
 * Every field starts at "-" when the window is made; loading overwrites the fields
 * for which the file has a line.
 */
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget* parent = nullptr);

    /** The field of line 1..8 of Setup.cck (Text1 .. Text8; Text3 is never shown). */
    QLineEdit* Field(int line) const { return fields_.at(line - 1); }
    /** Fills the visible password fields and the SMTP user name from where they are kept. */
    void LoadCredentials(const SenderSettings& settings);

    /** "Speichern": writes Setup.cck and the credentials; false with a message shown when the file cannot be written. */
    bool SaveSenderSettings();

signals:
    /** Setup.cck was written; the main window re-reads it a second later. */
    void saved();

private:
    QVector<QLineEdit*> fields_;
    QLineEdit* ebayPassword_ = nullptr;
    QLineEdit* smtpUser_ = nullptr;
    QLineEdit* smtpPassword_ = nullptr;
};

namespace sendersettings {

/**
 * Reads Setup.cck into the settings and into the window's fields, making the window
 * (hidden) when it does not exist yet. Without a file, creates it holding "-" and
 * changes nothing else.
 */
void LoadSenderSettings(SenderSettings& settings, QPointer<SettingsWindow>& window);

/** Timer1's work after a save: re-reads the file into the settings only and closes the window. */
void ReloadSenderSettings(SenderSettings& settings, QPointer<SettingsWindow>& window);

} // namespace sendersettings
