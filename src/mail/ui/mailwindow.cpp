/*
 * Builds and runs the internal mail window. The constructor lays out the fields and connects the
 * SmtpClient's status, progress, busy and success signals to the status label, progress bar and
 * cursor. Open and ChooseTemplate read and expand a template, then pass it to ShowBody, which also
 * refreshes the recipient, subject and reply time-out. SendClicked sends to the recipient and
 * then, if chosen, the control copy, and closes the window once the first send succeeds. The
 * context callbacks are called whenever values are needed, so the main window's current state is
 * always used.
 */
#include "mailwindow.h"

#include "appconfig.h"
#include "seams.h"
#include "smtpclient.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
QLineEdit* NewEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The object name lets tests and code look the field up with findChild.
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}
} // namespace

MailWindow::MailWindow(MailWindowContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), client_(new SmtpClient(this))
{
    setObjectName(QStringLiteral("email"));
    setWindowTitle(QStringLiteral("Internes Mail"));

    auto* own = new QGroupBox(QStringLiteral("Ihre eigenen Daten:"), this);
    auto* ownForm = new QFormLayout(own);
    ownName_ = NewEdit("eigenerName", own);
    ownAddress_ = NewEdit("eigeneEmailadresse", own);
    smtp_ = NewEdit("SMTP", own);
    smtp_->setToolTip(QStringLiteral("Unter Einstellungen erfahren Sie mehr darüber"));
    status_ = new QLabel(own);
    status_->setObjectName(QStringLiteral("statusLabel"));
    status_->setAutoFillBackground(true);
    ownForm->addRow(QStringLiteral("eigener Name"), ownName_);
    ownForm->addRow(QStringLiteral("eigene Emailadresse"), ownAddress_);
    ownForm->addRow(QStringLiteral("SMTP"), smtp_);
    ownForm->addRow(status_);

    auto* recipient = new QGroupBox(QStringLiteral("Empfänger:"), this);
    auto* recipientForm = new QFormLayout(recipient);
    recipientName_ = NewEdit("empfaengerName", recipient);
    recipientAddress_ = NewEdit("empfaengerEmail", recipient);
    recipientForm->addRow(QStringLiteral("Name"), recipientName_);
    recipientForm->addRow(QStringLiteral("Email"), recipientAddress_);

    auto* choice = new QGroupBox(QStringLiteral("Mailtextauswahl:"), this);
    auto* choiceLayout = new QVBoxLayout(choice);
    templates_ = new QComboBox(choice);
    templates_->setObjectName(QStringLiteral("templateList"));
    // Editable so the prompt can stand in the edit field while no item is chosen; NoInsert keeps
    // typed text out of the list.
    templates_->setEditable(true);
    templates_->setInsertPolicy(QComboBox::NoInsert);
    choiceLayout->addWidget(templates_);

    auto* control = new QGroupBox(QStringLiteral("Kontrollmail Empfänger:"), this);
    auto* controlForm = new QFormLayout(control);
    controlCopy_ = new QCheckBox(QStringLiteral("Kontrollmail an den Absender"), control);
    controlCopy_->setObjectName(QStringLiteral("kontrollmail"));
    // Checked from the start, but the fields stay empty until Open calls FillControlCopy, because
    // toggled is connected only later.
    controlCopy_->setChecked(true);
    controlName_ = NewEdit("kontrollName", control);
    controlAddress_ = NewEdit("kontrollEmail", control);
    controlForm->addRow(controlCopy_);
    controlForm->addRow(QStringLiteral("Name"), controlName_);
    controlForm->addRow(QStringLiteral("Email"), controlAddress_);

    subject_ = NewEdit("betreff", this);
    body_ = new QPlainTextEdit(this);
    body_->setObjectName(QStringLiteral("mailText"));
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    send_ = new QPushButton(QStringLiteral("Email Senden"), this);
    send_->setObjectName(QStringLiteral("sendButton"));
    send_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    send_->setToolTip(QStringLiteral("Sendet die Nachricht (Strg+Eingabe)"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setTextVisible(false);
    replyTimeout_ = NewEdit("replyTimeout", this);
    replyTimeout_->hide();

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(own);
    auto* right = new QVBoxLayout;
    right->addWidget(recipient);
    right->addWidget(choice);
    right->addWidget(control);
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* subjectRow = new QFormLayout;
    subjectRow->addRow(QStringLiteral("Betreff:"), subject_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(send_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(subjectRow);
    layout->addWidget(body_, 1);
    layout->addLayout(bottom);
    resize(720, 620);

    connect(send_, &QPushButton::clicked, this, &MailWindow::SendClicked);
    connect(templates_, &QComboBox::activated, this, [this](int index) {
        // Guards against a negative index, so only a real item loads a template.
        if (index >= 0)
            ChooseTemplate(templates_->itemText(index));
    });
    connect(controlCopy_, &QCheckBox::toggled, this, &MailWindow::FillControlCopy);
    // The hidden field holds the reply time-out in seconds; the engine follows it.
    connect(replyTimeout_, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const double seconds = text.toDouble(&ok);
        // For example, "20" becomes 20000 ms. A non-number or a value of zero or less keeps the
        // old time-out, but the progress maximum is refreshed either way.
        if (ok && seconds > 0)
            client_->SetReplyTimeoutMs(int(std::lround(seconds * 1000)));
        progress_->setMaximum(client_->ProgressMaximum());
    });
    connect(client_, &SmtpClient::status, this, &MailWindow::ShowStatus);
    connect(client_, &SmtpClient::succeeded, this, [this] { SetStatusGreen(true); });
    connect(client_, &SmtpClient::progress, progress_, [this](int value) {
        // Clamped so a wait that runs past the maximum keeps the bar full.
        progress_->setValue(std::min(value, progress_->maximum()));
    });
    connect(client_, &SmtpClient::busy, this, [this](bool on) {
        if (on)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
    // The client calls this after a successful dialogue; afterSent may be empty, hence the test.
    client_->SetAfterSuccess([this] {
        if (context_.afterSent)
            context_.afterSent();
    });
}

// Ends a running SendMail before the window and its child client go away.
MailWindow::~MailWindow() { client_->Abort(); }

void MailWindow::Open()
{
    const QString role = context_.role();
    templates_->clear();
    // The wait cursor covers the folder scan.
    setCursor(Qt::WaitCursor);
    templates_->addItems(mailtemplates::TemplateNamesForRole(mailtemplates::TemplateFolder(), role));
    unsetCursor();
    // No item is selected, so the edit field shows the prompt instead of the first template.
    templates_->setCurrentIndex(-1);
    templates_->setEditText(mailtemplates::ChoosePrompt());

    const SenderSettings sender = context_.sender();
    ownName_->setText(sender.ownName);
    ownAddress_->setText(sender.sendEmail);
    smtp_->setText(sender.smtpServer);

    const QString defaultName = mailtemplates::DefaultTemplateName(role);
    // A role without a default template gives an empty body, and so does a default file that
    // cannot be read.
    const QString body = defaultName.isEmpty() ? QString() : mailtemplates::ReadTemplate(mailtemplates::TemplatePath(defaultName));
    FillControlCopy();
    const QString expanded =
        mailtemplates::ExpandTemplate(body, context_.panelValues(), mailtemplates::Variant::MailWindow);
    // Only Open copies the expanded text to the clipboard; a later template choice does not.
    seams::clipboard().SetText(expanded);
    ShowBody(expanded);
}

void MailWindow::ChooseTemplate(const QString& name)
{
    // The chosen name is joined to the template folder, and its text is expanded with the panel
    // values as they are now.
    const QString body = mailtemplates::ReadTemplate(mailtemplates::TemplatePath(name));
    FillControlCopy();
    ShowBody(mailtemplates::ExpandTemplate(body, context_.panelValues(), mailtemplates::Variant::MailWindow));
}

void MailWindow::ShowBody(const QString& body)
{
    // The editor holds lines with "\n"; the sender turns them back into CR LF.
    QString shown = body;
    // For example, "a\r\nb\r\n" is shown as "a\nb\n".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body_->setPlainText(shown);
    // The panel is read again here, so the recipient and subject follow the panel at this moment.
    const mailtemplates::TemplateValues values = context_.panelValues();
    recipientName_->setText(values.name);
    recipientAddress_->setText(values.email);
    subject_->setText(mailtemplates::MailWindowSubject(values));
    ResetProgress();
    smtp_->setFocus();
    smtp_->selectAll();
}

void MailWindow::ResetProgress()
{
    // A missing or non-numeric value gives 0 from toInt and so falls back to 20 seconds; 15000
    // gives "15".
    const int ms = appconfig::Value(QStringLiteral("smtp/replyTimeoutMs"), QStringLiteral("20000")).toInt();
    const QString seconds = QString::number(ms > 0 ? ms / 1000.0 : 20.0);
    // Setting the same text again would emit nothing, so the signal is sent by hand. That way the
    // client's time-out and the progress maximum are refreshed on every call.
    if (replyTimeout_->text() == seconds)
        emit replyTimeout_->textChanged(seconds);
    else
        replyTimeout_->setText(seconds);
    progress_->setMinimum(0);
    progress_->setValue(0);
}

void MailWindow::FillControlCopy()
{
    // Ticking refills from the sender settings, not from what was typed before.
    if (controlCopy_->isChecked()) {
        const SenderSettings sender = context_.sender();
        controlName_->setText(sender.ownName);
        controlAddress_->setText(sender.sendEmail);
    } else {
        controlName_->clear();
        controlAddress_->clear();
    }
}

void MailWindow::ShowStatus(const QString& text)
{
    status_->setText(text);
    // repaint draws the label at once instead of waiting for the next event loop pass.
    status_->repaint();
}

void MailWindow::SetStatusGreen(bool green)
{
    QPalette palette = status_->palette();
    // The label's auto-filled background uses the Window role, so this colours it green or returns
    // it to the application's default.
    palette.setColor(QPalette::Window, green ? QColor(0, 255, 0) : QApplication::palette().color(QPalette::Window));
    status_->setPalette(palette);
}

void MailWindow::SendClicked()
{
    // Waits inside SendMail let window events run, so a second click can arrive during a send; it
    // is ignored.
    if (client_->IsSending())
        return;
    SetStatusGreen(false);
    // The values are read once and used for both sends, so edits made during the first dialogue do
    // not change the control copy.
    const QString server = smtp_->text();
    const QString senderName = ownName_->text();
    const QString senderAddress = ownAddress_->text();
    const QString subject = subject_->text();
    const QString body = body_->toPlainText();
    // If the first send fails, the window stays open and shows the status the client reported.
    if (!client_->SendMail(server, senderName, senderAddress, recipientName_->text(), recipientAddress_->text(),
                           subject, body))
        return;
    SetStatusGreen(true);
    if (controlCopy_->isChecked()) {
        // The control copy goes to the control fields with the same subject and body; its result
        // does not stop the window from closing.
        if (client_->SendMail(server, senderName, senderAddress, controlName_->text(), controlAddress_->text(),
                              subject, body))
            SetStatusGreen(true);
    }
    // Reached only after a successful first send.
    close();
}

void MailWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a dialogue ends it; the send then reports failure and nothing is marked.
    client_->Abort();
    event->accept();
}
