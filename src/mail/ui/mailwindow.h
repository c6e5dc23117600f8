#pragma once

#include "sendersettings.h"
#include "templates.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SmtpClient;

/** What the mail window needs of the main window, read at the moment it is needed. */
struct MailWindowContext {
    /** The detail panel as it shows now; the salutation from the stored record. */
    std::function<mailtemplates::TemplateValues()> panelValues;
    /** KoV of the current record. */
    std::function<QString()> role;
    std::function<SenderSettings()> sender;
    /** After a sent mail: marks the current record contacted when the user chose so. */
    std::function<void()> afterSent;
};

/**
 * The internal mail window "email": writes one mail to the trading partner of the
 * current auction from a template and sends it over SMTP, optionally followed by a
 * control copy to the user. Closes itself after a successful send.
 */
class MailWindow : public QWidget {
    Q_OBJECT
public:
    explicit MailWindow(MailWindowContext context, QWidget* parent = nullptr);
    ~MailWindow() override;

    /** Fills every field for the current auction, with its role's default template. */
    void Open();
    /** "Email Senden". */
    void SendClicked();
    SmtpClient& Client() { return *client_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseTemplate(const QString& name);
    void FillControlCopy();
    void ShowBody(const QString& body);
    void ResetProgress();
    void ShowStatus(const QString& text);
    void SetStatusGreen(bool green);

    MailWindowContext context_;
    SmtpClient* client_;
    QLineEdit* ownName_;
    QLineEdit* ownAddress_;
    QLineEdit* smtp_;
    QLabel* status_;
    QLineEdit* recipientName_;
    QLineEdit* recipientAddress_;
    QComboBox* templates_;
    QCheckBox* controlCopy_;
    QLineEdit* controlName_;
    QLineEdit* controlAddress_;
    QLineEdit* subject_;
    QPlainTextEdit* body_;
    QPushButton* send_;
    QProgressBar* progress_;
    QLineEdit* replyTimeout_;
};
