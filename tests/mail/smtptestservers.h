#pragma once

// Two SMTP peers for the tests, both on 127.0.0.1 and stopped by their destructors:
// a scripted one (QTcpServer) whose replies the test decides, chunk by chunk, and a
// real one (aiosmtpd) that stores what it accepted.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>

class ScriptedSmtpServer {
public:
    /** The reply chunks for one received command line (without CR LF); an empty list sends nothing. */
    using Handler = std::function<QList<QByteArray>(const QByteArray& line)>;

    ScriptedSmtpServer()
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                socket_ = s;
                for (const QByteArray& chunk : std::as_const(greeting))
                    s->write(chunk);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { OnData(s); });
            }
        });
    }

    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    /** The standard replies of a willing server; tests override single commands. */
    static QList<QByteArray> Standard(const QByteArray& line)
    {
        if (line == "<DATA END>")
            return {"250 Queued\r\n"};
        const QByteArray verb = line.split(' ').first().toUpper();
        if (verb == "EHLO")
            return {"250-mx.test greets you\r\n250 SIZE 1000000\r\n"};
        if (verb == "HELO" || verb == "MAIL" || verb == "RCPT")
            return {"250 OK\r\n"};
        if (verb == "DATA")
            return {"354 End data with <CR><LF>.<CR><LF>\r\n"};
        if (verb == "QUIT")
            return {"221 Bye\r\n"};
        return {"500 Unknown command\r\n"};
    }

    QList<QByteArray> greeting{"220 mx.test ESMTP\r\n"};
    Handler handler = Standard;
    QList<QByteArray> commands; // every command line received, DATA content apart
    QByteArray data;            // the DATA payload up to and including the closing dot line
    int connections = 0;
    /** Closes the connection when a command starts with this verb, instead of replying. */
    QByteArray dropAt;

private:
    void OnData(QTcpSocket* s)
    {
        buffer_ += s->readAll();
        for (;;) {
            if (inData_) {
                const qsizetype end = buffer_.indexOf("\r\n.\r\n");
                if (end < 0 && !buffer_.startsWith(".\r\n"))
                    return;
                const qsizetype length = end < 0 ? 3 : end + 5;
                data = buffer_.left(length);
                buffer_.remove(0, length);
                inData_ = false;
                Reply(s, "<DATA END>");
                continue;
            }
            const qsizetype eol = buffer_.indexOf("\r\n");
            if (eol < 0)
                return;
            const QByteArray line = buffer_.left(eol);
            buffer_.remove(0, eol + 2);
            commands << line;
            if (!dropAt.isEmpty() && line.toUpper().startsWith(dropAt)) {
                s->disconnectFromHost();
                return;
            }
            if (line.toUpper() == "DATA")
                inData_ = true;
            Reply(s, line);
        }
    }
    void Reply(QTcpSocket* s, const QByteArray& line)
    {
        const QList<QByteArray> chunks = handler(line);
        for (const QByteArray& chunk : chunks) {
            s->write(chunk);
            s->flush();
            // A short pause makes each chunk arrive on its own.
            QTest::qWait(5);
        }
    }

    QTcpServer server_;
    QTcpSocket* socket_ = nullptr;
    QByteArray buffer_;
    bool inData_ = false;
};

class RealSmtpServer {
public:
    /** extraArgs: "--starttls CERT KEY", "--smtps CERT KEY", "--auth USER:PASS", "--port N". */
    explicit RealSmtpServer(const QString& folder, const QStringList& extraArgs = {}) : folder_(folder)
    {
        QDir().mkpath(folder);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(GAVELBOOK_SMTP_SERVER_SCRIPT), folder} + extraArgs);
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (port == 0 && t.elapsed() < 15000 && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(200);
            out += process_.readAllStandardOutput();
            if (out.startsWith("PORT ") && out.endsWith('\n'))
                port = out.mid(5).trimmed().toInt();
        }
    }
    ~RealSmtpServer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
    QString Address(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return host + QStringLiteral(":%1").arg(port);
    }
    /** The messages stored so far, in order of arrival: raw bytes and envelope. */
    QList<QByteArray> Messages() const
    {
        QList<QByteArray> out;
        for (int n = 1;; ++n) {
            QFile f(folder_ + QStringLiteral("/%1.eml").arg(n));
            if (!f.open(QIODevice::ReadOnly))
                return out;
            out << f.readAll();
        }
    }
    QJsonObject Envelope(int n) const
    {
        QFile f(folder_ + QStringLiteral("/%1.json").arg(n));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    int port = 0;

private:
    QString folder_;
    QProcess process_;
};

/** A self-signed certificate for localhost and 127.0.0.1, made now with openssl. */
inline bool MakeTestCertificate(const QString& certPath, const QString& keyPath)
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
             QStringLiteral("-out"), certPath});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

/** Splits a stored message into its header block and body. */
inline QPair<QByteArray, QByteArray> SplitMessage(const QByteArray& message)
{
    const qsizetype gap = message.indexOf("\r\n\r\n");
    return {message.left(gap + 2), message.mid(gap + 4)};
}

inline QByteArray HeaderValue(const QByteArray& headers, const QByteArray& name)
{
    for (const QByteArray& line : headers.split('\n')) {
        if (line.toLower().startsWith(name.toLower() + ":"))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}
