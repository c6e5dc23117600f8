/*
 * Sends one mail over SMTP through a QSslSocket and drives the dialogue synchronously. Each
 * command is written with Send, then WaitForReply runs the event loop until a complete reply, a
 * disconnect, a certificate error, an abort or the time-out. SendMail checks the server and the
 * fields, connects (with TLS from the start on port 465) and waits for 220. It greets with EHLO or
 * HELO, uses STARTTLS when offered, and logs in when a user name is configured. MAIL FROM, RCPT
 * TO, DATA, the payload and QUIT follow. replyBuffer_, capabilities_, sslErrors_ and aborted_
 * carry state between these steps, and Finish closes the socket after every attempt.
 */
#include "smtpclient.h"

#include "appconfig.h"
#include "seams.h"
#include "secretstore.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <cmath>

namespace {
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

bool CodeMatches(const QString& got, const QString& awaited)
{
    // "251 User not local; will forward" accepts a recipient as well as 250 does.
    return got == awaited || (awaited == QStringLiteral("250") && got == QStringLiteral("251"));
}
} // namespace

SmtpServerAddress ParseSmtpServer(const QString& text)
{
    SmtpServerAddress out;
    // Blanks, "/" or "@" anywhere make the text invalid. So do an empty text and a port outside
    // 1..65535: "smtp.x.de:587" gives host smtp.x.de and port 587, "[::1]:25" gives ::1 and 25,
    // "host:abc" is invalid.
    QString t = text.trimmed();
    for (QChar c : t) {
        if (c.isSpace() || c == u'/' || c == u'@')
            return out;
    }
    if (t.isEmpty())
        return out;
    QString portText;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        // An opening "[" needs its "]"; after it only ":port" may follow, so "[::1]x" is invalid.
        if (close < 0)
            return out;
        out.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return out;
            portText = rest.mid(1);
        }
    } else if (t.count(u':') == 1) {
        const qsizetype colon = t.indexOf(u':');
        out.host = t.left(colon);
        portText = t.mid(colon + 1);
    } else {
        out.host = t; // a bare IPv6 address has several colons and no port
    }
    // A port is checked only when one was given, and it must be a number from 1 to 65535.
    if (!portText.isNull()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return out;
        out.port = quint16(port);
    }
    // valid is set only here, so every early return leaves the address invalid.
    out.valid = !out.host.isEmpty();
    return out;
}

QString SmtpClient::CertificateMessage()
{
    return QStringLiteral("Das Zertifikat des SMTP-Servers konnte nicht geprüft werden.\r\n"
                          "Die Verbindung wurde abgebrochen, die Nachricht wurde nicht verschickt.");
}

QString SmtpClient::NoTlsForLoginMessage()
{
    return QStringLiteral("Der SMTP-Server bietet keine verschlüsselte Verbindung an.\r\n"
                          "Das Passwort wird nicht unverschlüsselt übertragen; die Nachricht wurde nicht verschickt.");
}

QString SmtpClient::LoginFailedMessage()
{
    return QStringLiteral("Die Anmeldung am SMTP-Server ist fehlgeschlagen.\r\n"
                          "Bitte prüfen Sie Benutzername und Passwort in den Einstellungen.");
}

QString SmtpClient::NoLoginOfferedMessage()
{
    return QStringLiteral("Der SMTP-Server bietet keine Anmeldung mit Benutzername und Passwort an.");
}

QString SmtpClient::BadServerMessage()
{
    return QStringLiteral("Der SMTP-Server ist ungültig. Bitte geben Sie ihn als \"server\" oder "
                          "\"server:port\" ein (zum Beispiel smtp.beispiel.de:587).");
}

SmtpClient::SmtpClient(QObject* parent) : QObject(parent), socket_(new QSslSocket(this))
{
    timer_.setObjectName(QStringLiteral("smtpTimer"));
    connect(&timer_, &QTimer::timeout, this, &SmtpClient::OnTick);
    connect(socket_, &QSslSocket::readyRead, this, &SmtpClient::OnReadyRead);
    connect(socket_, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) { sslErrors_ = errors; });
    // A missing or non-numeric setting gives 0, which SetReplyTimeoutMs turns into 20000.
    SetReplyTimeoutMs(appconfig::Value(QStringLiteral("smtp/replyTimeoutMs"), QStringLiteral("20000")).toInt());
}

// abort drops the connection at once, without QUIT.
SmtpClient::~SmtpClient() { socket_->abort(); }

void SmtpClient::SetReplyTimeoutMs(int ms)
{
    // 20000 ms gives 200 ms ticks and 100 of them. 500 ms gives max(10, 100) = 100 ms ticks and 5
    // of them. 30 ms gives max(10, 6) = 10 ms ticks and 3 of them.
    timeoutMs_ = ms > 0 ? ms : 20000;
    // 200 ms ticks as the window's progress bar expects; short test time-outs tick faster.
    tickMs_ = timeoutMs_ >= 1000 ? 200 : std::max(10, timeoutMs_ / 5);
    maxTicks_ = int(std::ceil(double(timeoutMs_) / tickMs_));
}

void SmtpClient::ShowStatus(const QString& text) { emit status(text); }

void SmtpClient::Abort()
{
    // Abort works only during SendMail. Dropping the socket makes the running wait see aborted_
    // and the disconnect, and return.
    if (!sending_)
        return;
    aborted_ = true;
    socket_->abort();
}

// Bytes pile up until a wait finds a complete reply and clears the buffer.
void SmtpClient::OnReadyRead() { replyBuffer_ += socket_->readAll(); }

void SmtpClient::OnTick()
{
    ++tickCount_;
    // The bar shows 0 after the first tick and never more than maxTicks_.
    emit progress(std::min(tickCount_ - 1, maxTicks_));
}

QStringList SmtpClient::ReplyLines() const
{
    QStringList lines;
    // Lines are split at LF and lose a trailing CR; empty lines are dropped.
    for (const QByteArray& raw : replyBuffer_.split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << QString::fromUtf8(line);
    }
    return lines;
}

QString SmtpClient::CompleteReplyCode() const
{
    // Complete once a line of the form "ddd text" (not "ddd-text") has ended.
    if (!replyBuffer_.endsWith('\n'))
        return QString();
    const QStringList lines = ReplyLines();
    if (lines.isEmpty())
        return QString();
    const QString& last = lines.last();
    if (last.size() < 3 || !last.at(0).isDigit() || !last.at(1).isDigit() || !last.at(2).isDigit())
        return QString();
    if (last.size() > 3 && last.at(3) != u' ')
        return QString();
    return last.left(3);
}

bool SmtpClient::Send(const QByteArray& data)
{
    // Nothing is written after an abort or without a connection. A short write counts as failure.
    if (aborted_ || socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    return socket_->write(data) == data.size();
}

bool SmtpClient::WaitForReply(const QString& code, Wait mode)
{
    // The tick count restarts with every wait, so each reply gets the full time-out.
    tickCount_ = 0;
    timer_.start(tickMs_);
    bool result = false;
    for (;;) {
        const QString got = CompleteReplyCode();
        // A matching code ends the wait with success. FailFast stops at any other complete code.
        // Otherwise a non-matching code keeps the loop waiting until the connection ends or time
        // runs out, which is then reported as a wrong reply.
        if (!got.isEmpty() && CodeMatches(got, code)) {
            result = true;
            break;
        }
        if (!got.isEmpty() && mode == Wait::FailFast) {
            ShowStatus(WrongReplyStatus());
            break;
        }
        // An abort or a TLS certificate error ends the wait without a status text; the caller
        // picks the message.
        if (aborted_ || !sslErrors_.isEmpty())
            break;
        if (socket_->state() == QAbstractSocket::UnconnectedState) {
            ShowStatus(replyBuffer_.isEmpty() ? ConnectionLostStatus() : WrongReplyStatus());
            break;
        }
        // Time runs out one tick past maxTicks_: with 20000 ms after 101 ticks of 200 ms. An empty
        // buffer then means the server sent nothing.
        if (tickCount_ > maxTicks_) {
            ShowStatus(replyBuffer_.isEmpty() ? TimeoutStatus() : WrongReplyStatus());
            break;
        }
        // WaitForMoreEvents blocks until an event such as readyRead or a timer tick arrives, so
        // the loop does not spin.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The reply's lines stay available to Greet, and the buffer is emptied so the next wait starts
    // clean, whatever the result.
    lastReplyLines_ = ReplyLines();
    replyBuffer_.clear();
    emit progress(0);
    timer_.stop();
    return result;
}

bool SmtpClient::Greet()
{
    // The greeting names this host by its address literal, which needs no DNS name.
    const QHostAddress local = socket_->localAddress();
    QString domain;
    if (local.protocol() == QAbstractSocket::IPv6Protocol && !local.toIPv4Address())
        domain = QStringLiteral("[IPv6:") + local.toString() + u']';
    else if (!local.isNull())
        domain = u'[' + QHostAddress(local.toIPv4Address()).toString() + u']';
    else
        domain = QStringLiteral("localhost");
    // Capabilities are cleared at each greeting, so after STARTTLS only those of the encrypted
    // session count.
    capabilities_.clear();
    if (!Send("EHLO " + domain.toLatin1() + kCrLf))
        return false;
    if (WaitForReply(QStringLiteral("250"), Wait::FailFast)) {
        // The first line is the greeting. "250-AUTH PLAIN LOGIN" becomes "AUTH PLAIN LOGIN", the
        // code and separator cut off and the rest upper-cased.
        for (qsizetype i = 1; i < lastReplyLines_.size(); ++i)
            capabilities_ << lastReplyLines_.at(i).mid(4).trimmed().toUpper();
        return true;
    }
    // A server that does not know EHLO answers with an error: greet the old way.
    if (lastReplyLines_.isEmpty() || aborted_ || socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    return Send("HELO " + domain.toLatin1() + kCrLf) && WaitForReply(QStringLiteral("250"));
}

bool SmtpClient::StartTls()
{
    ShowStatus(QStringLiteral("Verschlüssele..."));
    // The server must answer 220 before the handshake may begin.
    if (!Send("STARTTLS\r\n") || !WaitForReply(QStringLiteral("220"), Wait::FailFast))
        return false;
    socket_->startClientEncryption();
    tickCount_ = 0;
    timer_.start(tickMs_);
    // The handshake is bounded by the same tick count as a reply wait.
    while (!socket_->isEncrypted() && sslErrors_.isEmpty() && !aborted_ &&
           socket_->state() == QAbstractSocket::ConnectedState && tickCount_ <= maxTicks_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer_.stop();
    emit progress(0);
    if (!socket_->isEncrypted())
        return false;
    // SMTP needs a new EHLO once TLS is up; leftover bytes from before the handshake are dropped
    // first.
    replyBuffer_.clear();
    return Greet();
}

bool SmtpClient::Authenticate(const QString& user, const QString& password)
{
    QStringList mechanisms;
    for (const QString& cap : std::as_const(capabilities_)) {
        // Both "AUTH PLAIN LOGIN" and the older "AUTH=PLAIN LOGIN" yield the mechanisms PLAIN and
        // LOGIN.
        if (cap.startsWith(QStringLiteral("AUTH ")) || cap.startsWith(QStringLiteral("AUTH=")))
            mechanisms << cap.mid(5).split(u' ', Qt::SkipEmptyParts);
    }
    if (!mechanisms.contains(QStringLiteral("PLAIN")) && !mechanisms.contains(QStringLiteral("LOGIN"))) {
        seams::messages().Show(QString(), NoLoginOfferedMessage(), seams::Icon::Warning);
        return false;
    }
    ShowStatus(QStringLiteral("Anmelden..."));
    bool ok;
    if (mechanisms.contains(QStringLiteral("PLAIN"))) {
        // The PLAIN token is an empty authorisation identity, NUL, user name, NUL and password,
        // sent in Base64 in one line.
        const QByteArray token = (QByteArray(1, '\0') + user.toUtf8() + QByteArray(1, '\0') + password.toUtf8());
        ok = Send("AUTH PLAIN " + token.toBase64() + kCrLf) && WaitForReply(QStringLiteral("235"), Wait::FailFast);
    } else {
        // LOGIN answers two 334 prompts with the Base64 user name and password, then expects 235.
        ok = Send("AUTH LOGIN\r\n") && WaitForReply(QStringLiteral("334"), Wait::FailFast) &&
             Send(user.toUtf8().toBase64() + kCrLf) && WaitForReply(QStringLiteral("334"), Wait::FailFast) &&
             Send(password.toUtf8().toBase64() + kCrLf) && WaitForReply(QStringLiteral("235"), Wait::FailFast);
    }
    // The login message is skipped after an abort or a certificate error, which have their own
    // reports.
    if (!ok && !aborted_ && sslErrors_.isEmpty())
        seams::messages().Show(QString(), LoginFailedMessage(), seams::Icon::Warning);
    return ok;
}

void SmtpClient::Finish()
{
    // The socket is aborted every time, so the next SendMail finds it unconnected.
    timer_.stop();
    socket_->abort();
    replyBuffer_.clear();
    sending_ = false;
    emit busy(false);
}

bool SmtpClient::SendMail(const QString& server, const QString& senderName, const QString& senderAddress,
                          const QString& recipientName, const QString& recipientAddress, const QString& subject,
                          const QString& body)
{
    // processEvents inside the waits could let a second call in while one runs; that call is
    // refused.
    if (sending_)
        return false;
    sending_ = true;
    aborted_ = false;
    sslErrors_.clear();
    replyBuffer_.clear();
    emit busy(true);

    // All steps run in one lambda so every return passes through Finish below.
    const bool result = [&] {
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            return false;
        const mailmessage::Message message{senderName, senderAddress, recipientName, recipientAddress, subject, body};
        const SmtpServerAddress address = ParseSmtpServer(server);
        if (!address.valid) {
            seams::messages().Show(QString(), BadServerMessage(), seams::Icon::Warning);
            return false;
        }
        const QString problem = mailmessage::Validate(message);
        if (!problem.isEmpty()) {
            seams::messages().Show(QString(), problem, seams::Icon::Warning);
            return false;
        }
        const QString user = appconfig::Value(QStringLiteral("smtp/userName")).trimmed();

        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        const QString caFile = appconfig::Value(QStringLiteral("smtp/caCertificates"));
        if (!caFile.isEmpty())
            tls.addCaCertificates(caFile);
        socket_->setSslConfiguration(tls);
        // The certificate is checked against the host exactly as the user typed it.
        socket_->setPeerVerifyName(address.host);

        ShowStatus(QStringLiteral("Verbinde..."));
        // Port 465 speaks TLS from the first byte; other ports start plain and may upgrade through
        // STARTTLS.
        if (address.port == 465)
            socket_->connectToHostEncrypted(address.host, address.port);
        else
            socket_->connectToHost(address.host, address.port);
        // After a failed wait, a certificate error chooses the certificate message over the
        // general one.
        if (!WaitForReply(QStringLiteral("220"))) {
            if (!aborted_)
                seams::messages().Show(QString(), sslErrors_.isEmpty() ? SmtpErrorMessage() : CertificateMessage());
            return false;
        }
        ShowStatus(QStringLiteral("Verbunden"));
        if (!Greet()) {
            if (!aborted_)
                seams::messages().Show(QString(), ConnectionErrorMessage());
            return false;
        }
        // STARTTLS is used only when offered. Without it the session stays plain, which the login
        // check below then refuses.
        if (!socket_->isEncrypted() && capabilities_.contains(QStringLiteral("STARTTLS")) && !StartTls()) {
            if (!aborted_)
                seams::messages().Show(QString(), sslErrors_.isEmpty() ? ConnectionErrorMessage() : CertificateMessage());
            return false;
        }
        // A password goes out only over an encrypted connection.
        if (!user.isEmpty()) {
            if (!socket_->isEncrypted()) {
                seams::messages().Show(QString(), NoTlsForLoginMessage(), seams::Icon::Warning);
                return false;
            }
            if (!Authenticate(user, secrets::Store().Read(secrets::kSmtpPassword)))
                return false;
        }

        ShowStatus(QStringLiteral("Nachricht Senden"));
        // 8BITMIME decides both the body encoding and the BODY parameter of MAIL FROM.
        const bool eightBit = capabilities_.contains(QStringLiteral("8BITMIME"));
        lastPayload_ = mailmessage::Compose(message, QDateTime::currentDateTime(), eightBit,
                                            mailmessage::NewMessageId(senderAddress));
        const QByteArray from = "MAIL FROM:<" + senderAddress.toUtf8() + ">" + (eightBit ? " BODY=8BITMIME" : "");
        if (!Send(from + kCrLf) || !WaitForReply(QStringLiteral("250")))
            return false;
        if (!Send("RCPT TO:<" + recipientAddress.toUtf8() + ">" + kCrLf) || !WaitForReply(QStringLiteral("250")))
            return false;
        if (!Send("DATA\r\n") || !WaitForReply(QStringLiteral("354")))
            return false;
        // The payload already ends with the ".\r\n" line, so the server answers 250 right after
        // it.
        if (!Send(lastPayload_) || !WaitForReply(QStringLiteral("250")))
            return false;
        ShowStatus(QStringLiteral("Trennen"));
        if (!Send("QUIT\r\n") || !WaitForReply(QStringLiteral("221")))
            return false;
        emit succeeded();
        ShowStatus(QStringLiteral("Nachricht verschickt !"));
        return true;
    }();

    // Finish runs before the success dialog. afterSuccess_ is called only when the mail went
    // through.
    Finish();
    if (result) {
        seams::messages().Show(QString(), SentMessage());
        if (afterSuccess_)
            afterSuccess_();
    }
    return result;
}
