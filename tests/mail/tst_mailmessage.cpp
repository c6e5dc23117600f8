/*
 * Checks the pure functions that build an outgoing mail. These cover the date header, encoded
 * header words, mailbox formatting, field validation, line-end normalising, quoted-printable,
 * dot-stuffing, whole-message composition and message IDs. Each data-driven case feeds fixed input
 * and compares exact bytes. Compose is tested last because its expected output combines the
 * others: encoded To and Subject, normalised and dot-stuffed body, and the chosen transfer
 * encoding.
 */
#include "mailmessage.h"

#include <QTimeZone>
#include <QtTest>

using mailmessage::Message;

class MailMessageTest : public QObject {
    Q_OBJECT
private slots:
    // The offset comes from the zone at that moment: Berlin is +0100 in December and +0200 in
    // July. A fixed offset of -5:30 is written as "-0530".
    void date_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("winter sunday")
            << QDateTime(QDate(2026, 12, 6), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))
            << QByteArray("Sun, 06 Dec 2026 14:05:09 +0100");
        QTest::newRow("summer time")
            << QDateTime(QDate(2026, 7, 1), QTime(8, 0, 0), QTimeZone("Europe/Berlin"))
            << QByteArray("Wed, 01 Jul 2026 08:00:00 +0200");
        QTest::newRow("west of utc")
            << QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59), QTimeZone(-5 * 3600 - 30 * 60))
            << QByteArray("Mon, 02 Mar 2026 23:59:59 -0530");
    }
    void date()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QByteArray, text);
        // A German default locale is set to show that day and month names stay English whatever
        // the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(mailmessage::Rfc5322Date(moment), text);
    }

    void headerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ascii stays") << "Artikelnummer: 4711 - Uhr" << QByteArray("Artikelnummer: 4711 - Uhr");
        // ASCII text passes unchanged. Text with umlauts becomes a single UTF-8 base64 encoded
        // word.
        QTest::newRow("umlauts") << "Grüße" << QByteArray("=?UTF-8?B?R3LDvMOfZQ==?=");
    }
    void headerText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(mailmessage::EncodeHeaderText(text), encoded);
    }

    // The subject is 8 × 17 = 136 characters, too long for one word. It must fold into several
    // encoded words, each one decoding on its own.
    void headerText_longSubjectFoldsIntoWordsThatDecode()
    {
        const QString subject = QString("Äpfel und Birnen ").repeated(8);
        const QByteArray encoded = mailmessage::EncodeHeaderText(subject);
        QString decoded;
        for (QByteArray line : encoded.split('\n')) {
            line = line.trimmed();
            // Each folded line, after trimming, stays within 75 characters and is a complete
            // encoded word.
            QVERIFY(line.size() <= 75);
            QVERIFY(line.startsWith("=?UTF-8?B?") && line.endsWith("?="));
            // mid(10, size - 12) strips the 10-character "=?UTF-8?B?" prefix and the 2-character
            // "?=" suffix. Concatenating the pieces only matches if no UTF-8 sequence is split
            // between words.
            decoded += QString::fromUtf8(QByteArray::fromBase64(line.mid(10, line.size() - 12)));
        }
        QCOMPARE(decoded, subject);
    }

    // An empty name leaves only the bracketed address. A comma forces quoting, and inner quotes
    // are escaped with a backslash. A non-ASCII name becomes an encoded word without quotes.
    void mailbox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("formatted");
        QTest::newRow("plain") << "Peter Partner" << QByteArray("Peter Partner <p@example.de>");
        QTest::newRow("no name") << "" << QByteArray("<p@example.de>");
        QTest::newRow("comma quoted") << "Partner, Peter" << QByteArray("\"Partner, Peter\" <p@example.de>");
        QTest::newRow("quote escaped") << "Peter \"PP\" P." << QByteArray("\"Peter \\\"PP\\\" P.\" <p@example.de>");
        QTest::newRow("umlaut encoded") << "Jürgen" << QByteArray("=?UTF-8?B?SsO8cmdlbg==?= <p@example.de>");
    }
    void mailbox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, formatted);
        QCOMPARE(mailmessage::FormatMailbox(name, "p@example.de"), formatted);
    }

    // An empty expected message means the message is valid. CR or LF in any header field gives the
    // line-break message. An empty recipient, a '>' in an address or a missing '@' gives the
    // bad-address message.
    void validate_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString breaks = mailmessage::LineBreakInFieldMessage();
        const QString bad = mailmessage::BadAddressMessage();
        QTest::newRow("all well") << "" << "" << "";
        QTest::newRow("lf in subject") << "subject" << "Hallo\nBcc: x@evil.example" << breaks;
        QTest::newRow("cr in name") << "recipientName" << "Meier\rX-Spam: 1" << breaks;
        QTest::newRow("crlf in address") << "recipientAddress" << "a@b.de\r\nRCPT TO:<c@d.de>" << breaks;
        QTest::newRow("cr in sender name") << "senderName" << "Ich\r" << breaks;
        QTest::newRow("empty recipient") << "recipientAddress" << "" << bad;
        QTest::newRow("angle bracket") << "senderAddress" << "a@b.de> x" << bad;
        QTest::newRow("no at") << "recipientAddress" << "meier" << bad;
    }
    void validate()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // A valid base message. Its body holds line breaks and a lone dot, which validation does
        // not reject.
        Message m{"Ich", "ich@example.de", "Meier", "meier@example.de", "Betreff", "Text\n.\n"};
        QHash<QString, QString*> fields{{"subject", &m.subject},
                                        {"recipientName", &m.recipientName},
                                        {"recipientAddress", &m.recipientAddress},
                                        {"senderName", &m.senderName},
                                        {"senderAddress", &m.senderAddress}};
        // The hash maps each field name to the member it changes. The "all well" row leaves the
        // message untouched.
        if (!field.isEmpty())
            *fields.value(field) = value;
        QCOMPARE(mailmessage::Validate(m), message);
    }

    void normalizeLineEnds()
    {
        // Each of CR, LF and CR LF becomes CR LF. "\n\r" counts as two breaks, so it becomes two
        // CR LF pairs.
        QCOMPARE(mailmessage::NormalizeLineEnds("a\rb\nc\r\nd\n\re"), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
    }

    void quotedPrintable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ascii") << "Hallo Welt\r\n" << QByteArray("Hallo Welt\r\n");
        QTest::newRow("umlaut and equals") << "Grüße = 1\r\n" << QByteArray("Gr=C3=BC=C3=9Fe =3D 1\r\n");
        // A space or tab right before a line end is encoded (=20, =09) so it survives transport.
        QTest::newRow("trailing blank") << "a \r\nb\t\r\n" << QByteArray("a=20\r\nb=09\r\n");
        // 80 characters exceed the limit, so 75 are followed by "=" as a soft break (76 in all),
        // and the other 5 go on the next line.
        QTest::newRow("long line soft-broken") << QString(80, 'x') + "\r\n"
                                               << QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x') + "\r\n";
    }
    void quotedPrintable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(mailmessage::QuotedPrintable(text), encoded);
    }

    void dotStuff()
    {
        // Every line starting with '.' gets one more dot, including the lone-dot line. Dots
        // elsewhere stay as they are.
        QCOMPARE(mailmessage::DotStuff(".a\r\nb.\r\n..c\r\n.\r\n"), QByteArray("..a\r\nb.\r\n...c\r\n..\r\n"));
    }

    void compose_headersAndBody_data()
    {
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<QByteArray>("transfer");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("quoted-printable") << false << QByteArray("quoted-printable")
                                          << QByteArray("Gr=C3=BC=C3=9Fe\r\n..\r\n..Punkt\r\nEnde\r\n");
        QTest::newRow("8bit") << true << QByteArray("8bit") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\n..\r\n..Punkt\r\nEnde\r\n");
    }
    void compose_headersAndBody()
    {
        QFETCH(bool, eightBit);
        QFETCH(QByteArray, transfer);
        QFETCH(QByteArray, body);
        // The body mixes LF, CR and CR LF, and two lines start with a dot. In the output they are
        // normalised, dot-stuffed, ended with CR LF and followed by the ".\r\n" terminator.
        const Message m{"Ich Selbst", "ich@example.de", "Jürgen Meier", "meier@example.de", "Uhr für Sie",
                        "Grüße\n.\r.Punkt\r\nEnde"};
        const QDateTime moment(QDate(2026, 12, 6), QTime(14, 5, 9), QTimeZone("Europe/Berlin"));
        const QByteArray payload = mailmessage::Compose(m, moment, eightBit, "<id@example.de>");
        // Headers appear in a fixed order. The ASCII sender name stays plain, while the recipient
        // name and subject with umlauts are encoded words.
        const QByteArray expected = "From: Ich Selbst <ich@example.de>\r\n"
                                    "Date: Sun, 06 Dec 2026 14:05:09 +0100\r\n"
                                    "To: =?UTF-8?B?SsO8cmdlbiBNZWllcg==?= <meier@example.de>\r\n"
                                    "Subject: =?UTF-8?B?VWhyIGbDvHIgU2ll?=\r\n"
                                    "Message-ID: <id@example.de>\r\n"
                                    "MIME-Version: 1.0\r\n"
                                    "Content-Type: text/plain; charset=UTF-8\r\n"
                                    "Content-Transfer-Encoding: " +
                                    transfer + "\r\n\r\n" + body + ".\r\n";
        QCOMPARE(payload, expected);
    }

    void compose_overlongLineFallsBackToQuotedPrintable()
    {
        // One 1200-character line cannot be sent as 8bit within line limits. So Compose must use
        // quoted-printable even though eightBit is true.
        const Message m{"", "a@b.de", "", "c@d.de", "s", QString(1200, 'y')};
        const QByteArray payload = mailmessage::Compose(m, QDateTime::currentDateTime(), true, "<x@b.de>");
        QVERIFY(payload.contains("Content-Transfer-Encoding: quoted-printable"));
        // Splitting at '\n' leaves the CR on each line, so 78 allows the 76-character encoded line
        // plus CR.
        for (const QByteArray& line : payload.split('\n'))
            QVERIFY(line.size() <= 78);
    }

    void messageId_usesSenderDomain()
    {
        const QByteArray id = mailmessage::NewMessageId("ich@example.de");
        QVERIFY(id.startsWith('<') && id.endsWith("@example.de>"));
        // Two calls must give different IDs. An address without '@' falls back to the
        // gavelbook.invalid domain.
        QVERIFY(id != mailmessage::NewMessageId("ich@example.de"));
        QVERIFY(mailmessage::NewMessageId("kaputt").endsWith("@gavelbook.invalid>"));
    }
};

QTEST_GUILESS_MAIN(MailMessageTest)
#include "tst_mailmessage.moc"
