#pragma once

#include "mailmessage.h"

#include <QByteArray>
#include <QObject>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <functional>

class QSslSocket;

/** Where to send: "host" (port 25) or "host:port"; "[::1]:587" for IPv6 literals. */
struct SmtpServerAddress {
    QString host;
    quint16 port = 25;
    bool valid = false;
};
SmtpServerAddress ParseSmtpServer(const QString& text);

/**
 * One SMTP dialogue per SendMail call, on the user-interface thread: each wait lets
 * pending window events run, so the window stays responsive and a 200 ms timer feeds
 * its progress bar. A reply counts by the three-digit code of its final line, after
 * every chunk of it has arrived.
 *
 * Port 465 speaks TLS from the start; on any other port the client switches to TLS
 * whenever the server offers STARTTLS, and a user name (smtp/userName in
 * gavelbook.ini, password in the secret store) makes it sign in with AUTH PLAIN or
 * LOGIN, only over TLS. A certificate that does not verify ends the dialogue.
 */
class SmtpClient : public QObject {
    Q_OBJECT
public:
    explicit SmtpClient(QObject* parent = nullptr);
    ~SmtpClient() override;

    /** The status texts and message boxes, defined once. */
    static QString SmtpErrorMessage() { return QStringLiteral("SMTP Fehler !!!"); }
    static QString ConnectionErrorMessage() { return QStringLiteral("Fehler bei der Verbindung!!!"); }
    static QString SentMessage() { return QStringLiteral("Email erfolgreich verschickt"); }
    static QString WrongReplyStatus() { return QStringLiteral("SMTP Error! Falscher Rückgabewert"); }
    static QString TimeoutStatus() { return QStringLiteral("SMTP Error! Time out"); }
    static QString ConnectionLostStatus() { return QStringLiteral("SMTP Error! Verbindung abgebrochen"); }
    static QString CertificateMessage();
    static QString NoTlsForLoginMessage();
    static QString LoginFailedMessage();
    static QString NoLoginOfferedMessage();
    static QString BadServerMessage();

    /**
     * Sends one message. True only when the server accepted the message and answered
     * the closing command. A call made while another runs returns false at once.
     */
    bool SendMail(const QString& server, const QString& senderName, const QString& senderAddress,
                  const QString& recipientName, const QString& recipientAddress, const QString& subject,
                  const QString& body);

    bool IsSending() const { return sending_; }

    /** How long one reply may take; smtp/replyTimeoutMs in gavelbook.ini, 20000 by default. */
    void SetReplyTimeoutMs(int ms);
    int ReplyTimeoutMs() const { return timeoutMs_; }
    /** The progress bar's maximum: the number of timer ticks one wait may last. */
    int ProgressMaximum() const { return maxTicks_; }

    /** Ends a running dialogue at once (the window closes); SendMail then returns false. */
    void Abort();

    /** Runs after a successful dialogue (after the "sent" message), e.g. to mark the record. */
    void SetAfterSuccess(std::function<void()> hook) { afterSuccess_ = std::move(hook); }

    /** The last message handed to the server, for tests and the control copy. */
    QByteArray LastPayload() const { return lastPayload_; }

signals:
    /** ShowStatus: the window puts the text into its status label and repaints it. */
    void status(const QString& text);
    /** The dialogue succeeded; the window colours its status label green. */
    void succeeded();
    void progress(int value);
    /** True while a dialogue runs (the window shows the wait cursor). */
    void busy(bool on);

private:
    enum class Wait { UntilTimeout, FailFast };
    bool WaitForReply(const QString& code, Wait mode = Wait::UntilTimeout);
    bool Greet();
    bool StartTls();
    bool Authenticate(const QString& user, const QString& password);
    bool Send(const QByteArray& command);
    void OnReadyRead();
    void OnTick();
    /** The code of the final line once the reply is complete, else an empty text. */
    QString CompleteReplyCode() const;
    QStringList ReplyLines() const;
    void ShowStatus(const QString& text);
    void Finish();

    QSslSocket* socket_ = nullptr;
    QTimer timer_;
    bool sending_ = false;
    bool aborted_ = false;
    QByteArray replyBuffer_;
    QStringList lastReplyLines_;
    QStringList capabilities_;
    int tickCount_ = 0;
    int timeoutMs_ = 20000;
    int tickMs_ = 200;
    int maxTicks_ = 100;
    QList<QSslError> sslErrors_;
    QByteArray lastPayload_;
    std::function<void()> afterSuccess_;
};
