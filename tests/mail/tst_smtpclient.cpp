/*
 * Exercises the SMTP client on its own: parsing of the server field, dialogues with a scripted
 * local server that records each command and returns chosen replies, and delivery to a real SMTP
 * server with and without TLS and login. SendMail returns only when the dialogue has ended,
 * telling whether the mail was delivered. Along the way it emits status texts, collected in
 * statuses_, and progress values, and it shows message boxes through the test desktop. Reply
 * timeout, user name and CA file come from the app config and the password from the installed
 * secret store, so each test sets them before sending.
 */
#include "appconfig.h"
#include "paths.h"
#include "secretstore.h"
#include "smtpclient.h"
#include "smtptestservers.h"
#include "testseams.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The body mixes non-ASCII letters, an empty line, a line that is only a dot and a line starting
// with two dots. It therefore exercises both transfer encodings and dot handling.
const QString kBody = QStringLiteral("Hallo Herr Müller,\r\n\r\nvielen Dank für Ihren Kauf.\r\n.\r\n"
                                     "..zwei Punkte\r\nGrüße\r\n");
}

class SmtpClientTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;
    QStringList statuses_;

    // Sender and recipient are fixed; only server and subject vary between tests.
    bool Send(SmtpClient& client, const QString& server, const QString& subject = QStringLiteral("Artikelnummer: 1 - Uhr"))
    {
        return client.SendMail(server, QStringLiteral("Ich Selbst"), QStringLiteral("ich@example.de"),
                               QStringLiteral("Hans Müller"), QStringLiteral("mueller@example.de"), subject, kBody);
    }
    SmtpClient* NewClient()
    {
        // Parented to the test object, so clients are freed with it and not at the end of each
        // test.
        auto* client = new SmtpClient(this);
        connect(client, &SmtpClient::status, this, [this](const QString& s) { statuses_ << s; });
        return client;
    }
    QStringList Shown() const { return desktop_.messages.Texts(); }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        paths::Initialise(dir_->filePath("data"), dir_->filePath("config"));
        QDir().mkpath(dir_->filePath("config"));
        appconfig::SetValue("smtp/replyTimeoutMs", "400");
        secrets::Install(new MemorySecretStore);
        desktop_ = {};
        desktop_.Install();
        statuses_.clear();
    }
    void cleanup() { delete dir_; }

    void parseServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("valid");
        // Without a port, 25 is used, and surrounding blanks are trimmed. Brackets let an IPv6
        // literal carry a port, while a bare IPv6 address takes port 25.
        QTest::newRow("host") << "smtp.example.de" << "smtp.example.de" << 25 << true;
        QTest::newRow("host:port") << " smtp.example.de:587 " << "smtp.example.de" << 587 << true;
        QTest::newRow("ipv6 literal") << "[::1]:2525" << "::1" << 2525 << true;
        QTest::newRow("bare ipv6") << "::1" << "::1" << 25 << true;
        // Non-numeric or zero ports, empty text, inner blanks or line breaks and a mail address
        // are all rejected.
        QTest::newRow("bad port") << "smtp.example.de:abc" << "" << 0 << false;
        QTest::newRow("port zero") << "smtp.example.de:0" << "" << 0 << false;
        QTest::newRow("empty") << "" << "" << 0 << false;
        QTest::newRow("blank inside") << "smtp example" << "" << 0 << false;
        QTest::newRow("line break inside") << "smtp.example.de\r\nRCPT" << "" << 0 << false;
        QTest::newRow("an address, not a server") << "ich@example.de" << "" << 0 << false;
    }
    void parseServer()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, valid);
        const SmtpServerAddress a = ParseSmtpServer(text);
        QCOMPARE(a.valid, valid);
        // Host and port are compared only for valid input.
        if (valid) {
            QCOMPARE(a.host, host);
            QCOMPARE(int(a.port), port);
        }
    }

    void scripted_chunkedRepliesAreJoined()
    {
        ScriptedSmtpServer server;
        // The greeting is split inside its reply code and has a continuation line, and the EHLO
        // and RCPT replies arrive in pieces. The client must gather bytes up to a final reply line
        // before it judges the code.
        server.greeting = {"220-mx.test first line\r\n22", "0 mx.test ready\r\n"};
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            if (line.startsWith("EHLO"))
                return {"250-mx.test\r\n250-PIPE", "LINING\r\n", "250 SIZE 100\r\n"};
            if (line.startsWith("RCPT"))
                return {"25", "0 2.1.5 OK\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        SmtpClient* client = NewClient();
        int marked = 0;
        client->SetAfterSuccess([&] { ++marked; });
        QVERIFY(Send(*client, server.Address()));
        // The after-success callback runs once. The statuses follow the dialogue from connecting
        // to the final success text.
        QCOMPARE(marked, 1);
        QCOMPARE(statuses_, (QStringList{"Verbinde...", "Verbunden", "Nachricht Senden", "Trennen",
                                         "Nachricht verschickt !"}));
        QCOMPARE(Shown(), QStringList{SmtpClient::SentMessage()});
        QCOMPARE(server.commands.size(), 5);
        // EHLO names the client by its loopback address in brackets.
        QVERIFY(server.commands.at(0).startsWith("EHLO [127.0.0.1]"));
        QCOMPARE(server.commands.mid(1), (QList<QByteArray>{"MAIL FROM:<ich@example.de>",
                                                             "RCPT TO:<mueller@example.de>", "DATA", "QUIT"}));
        // No 8BITMIME offered: the body goes quoted-printable, dotted lines doubled.
        const auto [headers, body] = SplitMessage(server.data);
        QCOMPARE(HeaderValue(headers, "Content-Transfer-Encoding"), QByteArray("quoted-printable"));
        // Non-ASCII bytes appear as =XX escapes, ASCII text stays readable, and the lone-dot line
        // at the end closes DATA.
        QCOMPARE(body, QByteArray("Hallo Herr M=C3=BCller,\r\n\r\nvielen Dank f=C3=BCr Ihren Kauf.\r\n..\r\n"
                                  "...zwei Punkte\r\nGr=C3=BC=C3=9Fe\r\n.\r\n"));
        // The client is idle again once the call has returned.
        QVERIFY(!client->IsSending());
    }

    void scripted_wrongCodeEndsAfterTimeout_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("commandsSent");
        // The reply mentions 250 later in its text; only the leading code counts, so this is still
        // a refusal. Counting commands, a refused RCPT comes after EHLO and MAIL (3), MAIL itself
        // is the 2nd, and DATA the 4th.
        QTest::newRow("550 naming 250 refuses the recipient")
            << QByteArray("RCPT") << QByteArray("550 5.1.1 user unknown (see rule 250)\r\n") << QStringList{} << 3;
        QTest::newRow("refused sender") << QByteArray("MAIL") << QByteArray("553 sender refused\r\n") << QStringList{} << 2;
        QTest::newRow("refused data") << QByteArray("DATA") << QByteArray("554 no\r\n") << QStringList{} << 4;
        // A refusing greeting means no command is sent, and it is the only case here that raises a
        // box.
        QTest::newRow("greeting 554") << QByteArray("<greeting>") << QByteArray("554 go away\r\n")
                                      << QStringList{SmtpClient::SmtpErrorMessage()} << 0;
    }
    void scripted_wrongCodeEndsAfterTimeout()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, boxes);
        QFETCH(int, commandsSent);
        ScriptedSmtpServer server;
        // The pseudo verb puts the refusal into the greeting; no command the client sends starts
        // with it, so the handler never matches.
        if (verb == "<greeting>")
            server.greeting = {reply};
        server.handler = [&](const QByteArray& line) -> QList<QByteArray> {
            // Upper-casing makes the match independent of the case the client uses.
            if (line.toUpper().startsWith(verb))
                return {reply};
            return ScriptedSmtpServer::Standard(line);
        };
        SmtpClient* client = NewClient();
        int marked = 0;
        client->SetAfterSuccess([&] { ++marked; });
        QElapsedTimer t;
        t.start();
        QVERIFY(!Send(*client, server.Address()));
        // A wrong code does not end the send at once: with the 400 ms timeout from init, the call
        // lasts at least 350 ms.
        QVERIFY(t.elapsed() >= 350);
        QCOMPARE(statuses_.last(), SmtpClient::WrongReplyStatus());
        QCOMPARE(Shown(), boxes);
        QCOMPARE(server.commands.size(), commandsSent);
        QCOMPARE(marked, 0);
        // No message data reaches the server, and the after-success callback never runs.
        QVERIFY(server.data.isEmpty());
    }

    void scripted_silentServerTimesOut()
    {
        ScriptedSmtpServer server;
        // With no greeting at all, the only status after connecting is the timeout.
        server.greeting = {};
        SmtpClient* client = NewClient();
        QList<int> progress;
        connect(client, &SmtpClient::progress, this, [&](int v) { progress << v; });
        QVERIFY(!Send(*client, server.Address()));
        QCOMPARE(statuses_, (QStringList{"Verbinde...", SmtpClient::TimeoutStatus()}));
        QCOMPARE(Shown(), QStringList{SmtpClient::SmtpErrorMessage()});
        // The progress bar rises tick by tick up to its maximum, then falls back to 0.
        QVERIFY(progress.size() >= 3);
        QCOMPARE(progress.last(), 0);
        // The peak reached must equal the client's own maximum.
        QCOMPARE(*std::max_element(progress.begin(), progress.end()), client->ProgressMaximum());
    }

    void scripted_droppedConnectionEndsAtOnce()
    {
        ScriptedSmtpServer server;
        // The server drops the connection when MAIL arrives.
        server.dropAt = "MAIL";
        SmtpClient* client = NewClient();
        QElapsedTimer t;
        t.start();
        appconfig::SetValue("smtp/replyTimeoutMs", "5000");
        // The timeout is set both in config and on the client. Finishing under 3 s shows that a
        // lost connection ends the send without waiting out the timeout, and no box is shown.
        client->SetReplyTimeoutMs(5000);
        QVERIFY(!Send(*client, server.Address()));
        QVERIFY(t.elapsed() < 3000);
        QCOMPARE(statuses_.last(), SmtpClient::ConnectionLostStatus());
        QCOMPARE(Shown(), QStringList{});
    }

    void scripted_refusedConnectionReportsSmtpError()
    {
        quint16 port;
        {
            // The probe gets a free port and releases it when the scope ends, so nothing listens
            // there and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        SmtpClient* client = NewClient();
        QVERIFY(!Send(*client, QStringLiteral("127.0.0.1:%1").arg(port)));
        QCOMPARE(Shown(), QStringList{SmtpClient::SmtpErrorMessage()});
    }

    void scripted_ehloRefusedFallsBackToHelo()
    {
        ScriptedSmtpServer server;
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            if (line.startsWith("EHLO"))
                return {"502 Command not implemented\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        SmtpClient* client = NewClient();
        QVERIFY(Send(*client, server.Address()));
        // After EHLO is refused, HELO is the second command and the send still succeeds.
        QVERIFY(server.commands.at(1).startsWith("HELO [127.0.0.1]"));
    }

    void scripted_heloRefusedShowsConnectionError()
    {
        ScriptedSmtpServer server;
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            if (line.startsWith("EHLO") || line.startsWith("HELO"))
                return {"502 no\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        SmtpClient* client = NewClient();
        QVERIFY(!Send(*client, server.Address()));
        QCOMPARE(Shown(), QStringList{SmtpClient::ConnectionErrorMessage()});
        // With both greetings refused, the client stops after two commands.
        QCOMPARE(server.commands.size(), 2);
    }

    void scripted_secondClickWhileSendingDoesNothing()
    {
        ScriptedSmtpServer server;
        SmtpClient* client = NewClient();
        int innerResults = 0;
        bool innerResult = true;
        connect(client, &SmtpClient::status, this, [&](const QString& s) {
            // Calls Send again from inside the running send. The nested call returns false at once
            // and opens no second connection, while the outer call completes.
            if (s == QStringLiteral("Nachricht Senden")) {
                innerResult = Send(*client, server.Address());
                ++innerResults;
            }
        });
        QVERIFY(Send(*client, server.Address()));
        QCOMPARE(innerResults, 1);
        QVERIFY(!innerResult);
        QCOMPARE(server.connections, 1);
        QCOMPARE(Shown(), QStringList{SmtpClient::SentMessage()});
    }

    void lineBreakInHeaderFieldIsRefusedBeforeConnecting()
    {
        ScriptedSmtpServer server;
        SmtpClient* client = NewClient();
        // A subject carrying CRLF and a further header is refused before any connection. The short
        // wait gives a wrong connection attempt time to show up.
        QVERIFY(!Send(*client, server.Address(), QStringLiteral("Hallo\r\nBcc: alle@example.de")));
        QCOMPARE(Shown(), QStringList{mailmessage::LineBreakInFieldMessage()});
        QTest::qWait(20);
        QCOMPARE(server.connections, 0);
    }

    void userNameWithoutTlsSendsNoPassword()
    {
        ScriptedSmtpServer server;
        server.handler = [](const QByteArray& line) -> QList<QByteArray> {
            // The server offers AUTH but no STARTTLS. With a user name configured, the client will
            // not log in over plain text: it sends nothing after EHLO and shows the no-TLS box.
            if (line.startsWith("EHLO"))
                return {"250-mx.test\r\n250 AUTH PLAIN LOGIN\r\n"};
            return ScriptedSmtpServer::Standard(line);
        };
        appconfig::SetValue("smtp/userName", "ich");
        secrets::Store().Write(secrets::kSmtpPassword, "geheim");
        SmtpClient* client = NewClient();
        QVERIFY(!Send(*client, server.Address()));
        QCOMPARE(Shown(), QStringList{SmtpClient::NoTlsForLoginMessage()});
        QCOMPARE(server.commands.size(), 1);
    }

    // A real server: what it stores is what was meant.
    void real_plainPortDeliversIntact()
    {
        // The real server stores each message and its envelope, with envelope numbering starting
        // at 1.
        RealSmtpServer server(dir_->filePath("mail"));
        QVERIFY(server.port);
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        SmtpClient* client = NewClient();
        QVERIFY(client->SendMail(server.Address(), QStringLiteral("Ich Selbst"), QStringLiteral("ich@example.de"),
                                 QStringLiteral("Jürgen Müller"), QStringLiteral("mueller@example.de"),
                                 QStringLiteral("Artikelnummer: 4711 - Öllampe & Co."), kBody));
        const QList<QByteArray> stored = server.Messages();
        QCOMPARE(stored.size(), 1);
        const QJsonObject envelope = server.Envelope(1);
        QCOMPARE(envelope.value("from").toString(), QStringLiteral("ich@example.de"));
        QCOMPARE(envelope.value("to").toArray().first().toString(), QStringLiteral("mueller@example.de"));
        const auto [headers, body] = SplitMessage(stored.first());
        QCOMPARE(HeaderValue(headers, "From"), QByteArray("Ich Selbst <ich@example.de>"));
        // A display name with non-ASCII letters is sent as a UTF-8 base64 encoded word. The
        // subject check strips the 10-character =?UTF-8?B? prefix and the 2-character ?= suffix
        // and decodes the rest.
        QCOMPARE(HeaderValue(headers, "To"), QByteArray("=?UTF-8?B?SsO8cmdlbiBNw7xsbGVy?= <mueller@example.de>"));
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(HeaderValue(headers, "Subject").mid(10).chopped(2))),
                 QStringLiteral("Artikelnummer: 4711 - Öllampe & Co."));
        QCOMPARE(HeaderValue(headers, "MIME-Version"), QByteArray("1.0"));
        QCOMPARE(HeaderValue(headers, "Content-Type"), QByteArray("text/plain; charset=UTF-8"));
        QVERIFY(!HeaderValue(headers, "Message-ID").isEmpty());
        // Date must parse as an RFC 2822 date.
        QVERIFY(QDateTime::fromString(QString::fromLatin1(HeaderValue(headers, "Date")), Qt::RFC2822Date).isValid());
        // aiosmtpd offers 8BITMIME: the body arrives as UTF-8, the dotted lines as written.
        QCOMPARE(HeaderValue(headers, "Content-Transfer-Encoding"), QByteArray("8bit"));
        QCOMPARE(QString::fromUtf8(body), kBody);
    }

    void real_startTlsWithLogin()
    {
        // A test certificate and key serve the server's STARTTLS. The client trusts it through the
        // caCertificates setting and connects by host name.
        const QString cert = dir_->filePath("cert.pem"), key = dir_->filePath("key.pem");
        QVERIFY(MakeTestCertificate(cert, key));
        RealSmtpServer server(dir_->filePath("mail"), {"--starttls", cert, key, "--auth", "ich:geheim"});
        QVERIFY(server.port);
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        appconfig::SetValue("smtp/userName", "ich");
        appconfig::SetValue("smtp/caCertificates", cert);
        secrets::Store().Write(secrets::kSmtpPassword, "geheim");
        SmtpClient* client = NewClient();
        QVERIFY(Send(*client, server.Address("localhost")));
        // The status list shows that a login took place, and the body arrives unchanged over TLS.
        QVERIFY(statuses_.contains("Anmelden..."));
        QCOMPARE(server.Messages().size(), 1);
        QCOMPARE(QString::fromUtf8(SplitMessage(server.Messages().first()).second), kBody);
    }

    void real_wrongPasswordIsReported()
    {
        const QString cert = dir_->filePath("cert.pem"), key = dir_->filePath("key.pem");
        QVERIFY(MakeTestCertificate(cert, key));
        RealSmtpServer server(dir_->filePath("mail"), {"--starttls", cert, key, "--auth", "ich:geheim"});
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        appconfig::SetValue("smtp/userName", "ich");
        appconfig::SetValue("smtp/caCertificates", cert);
        // With the wrong password, the login-failed box is shown and nothing is stored.
        secrets::Store().Write(secrets::kSmtpPassword, "falsch");
        SmtpClient* client = NewClient();
        QVERIFY(!Send(*client, server.Address("localhost")));
        QCOMPARE(Shown(), QStringList{SmtpClient::LoginFailedMessage()});
        QCOMPARE(server.Messages().size(), 0);
    }

    void real_untrustedCertificateStopsTheDialogue()
    {
        const QString cert = dir_->filePath("cert.pem"), key = dir_->filePath("key.pem");
        QVERIFY(MakeTestCertificate(cert, key));
        // No CA file is configured here, so the server's certificate is not accepted and the
        // dialogue stops before anything is stored.
        RealSmtpServer server(dir_->filePath("mail"), {"--starttls", cert, key});
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        SmtpClient* client = NewClient();
        QVERIFY(!Send(*client, server.Address("localhost")));
        QCOMPARE(Shown(), QStringList{SmtpClient::CertificateMessage()});
        QCOMPARE(server.Messages().size(), 0);
    }

    void real_port465SpeaksTlsFromTheStart()
    {
        {
            // The server needs port 465 free, otherwise the test is skipped. It is started for TLS
            // from the first byte, so delivery shows the client connects that way on this port.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 465))
                QSKIP("port 465 is not free on this machine");
        }
        const QString cert = dir_->filePath("cert.pem"), key = dir_->filePath("key.pem");
        QVERIFY(MakeTestCertificate(cert, key));
        RealSmtpServer server(dir_->filePath("mail"), {"--smtps", cert, key, "--port", "465"});
        QVERIFY(server.port == 465);
        appconfig::SetValue("smtp/replyTimeoutMs", "10000");
        appconfig::SetValue("smtp/caCertificates", cert);
        SmtpClient* client = NewClient();
        QVERIFY(Send(*client, QStringLiteral("localhost:465")));
        QCOMPARE(server.Messages().size(), 1);
    }
};

// Runs without a GUI application, unlike the window tests.
QTEST_GUILESS_MAIN(SmtpClientTest)
#include "tst_smtpclient.moc"
