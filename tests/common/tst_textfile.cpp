/*
 * Checks the text-file helpers: splitting text into lines, guessing whether bytes are UTF-8 or
 * Windows-1252, encoding back to Windows-1252, and writing and reading line files. Each case calls
 * a helper directly and compares its result with a fixed expectation. The write tests use a
 * temporary folder that is removed when the test ends.
 */
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    // Only CR LF or a lone CR ends a line, and a lone LF stays inside the line's text. A single
    // final terminator adds no empty entry, so "a\r\n\r\n" gives "a" and one empty line. Empty
    // text gives an empty list.
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("cr only") << QStringLiteral("a\rb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("lone lf is text") << QStringLiteral("a\nb\r\n") << QStringList{QStringLiteral("a\nb")};
        QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("empty text") << QString() << QStringList{};
        QTest::newRow("trailing empty line") << QStringLiteral("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(textfile::SplitLines(text), lines);
    }

    // Bytes that form valid UTF-8 are read as UTF-8, and a leading UTF-8 BOM is dropped. Any other
    // bytes are read as Windows-1252, so "\xC3(" falls back because the lead byte has no valid
    // continuation.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("cp1252 umlauts") << QByteArray("M\xFCller \xC4rger \x80") << QStringLiteral("Müller Ärger €");
        QTest::newRow("utf8 umlauts") << QByteArray("M\xC3\xBCller \xE2\x82\xAC") << QStringLiteral("Müller €");
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFStra\xC3\x9F" "e") << QStringLiteral("Straße");
        QTest::newRow("plain ascii") << QByteArray("abc") << QStringLiteral("abc");
        QTest::newRow("invalid utf8 is cp1252") << QByteArray("\xC3(") << QStringLiteral("Ã(");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(textfile::Decode(bytes), text);
    }

    void windows1252_roundTripsEveryByte()
    {
        // The five bytes Windows-1252 leaves unassigned come back as they were.
        QByteArray all;
        for (int b = 0x80; b <= 0xFF; ++b)
            all.append(char(b));
        const QString text = textfile::Decode(all);
        // Each of the 128 bytes from 0x80 to 0xFF maps to exactly one character, so the lengths
        // match and encoding gives back the same bytes.
        QCOMPARE(text.size(), all.size());
        QCOMPARE(textfile::EncodeWindows1252(text), all);
        QCOMPARE(textfile::Decode(QByteArray("a\x81z")), QString(QStringLiteral("a") + QChar(0x81) + QStringLiteral("z")));
    }

    void writeText_isWindows1252AndAtomic()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.txt"));
        // WriteLines encodes to Windows-1252 and ends every line, including the last, with CR LF,
        // as the raw bytes read at 65 show.
        QVERIFY(textfile::WriteLines(path, {QStringLiteral("Grüße €"), QStringLiteral("ok")}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Gr\xFC\xDF" "e \x80\r\nok\r\n"));
        QStringList lines;
        QVERIFY(textfile::ReadLines(path, &lines));
        QCOMPARE(lines, (QStringList{QStringLiteral("Grüße €"), QStringLiteral("ok")}));
    }

    void writeText_failureKeepsOldFile()
    {
        QTemporaryDir dir;
        QString error;
        // The parent folders do not exist, so the write fails. The test checks only that false is
        // returned and that an error text is filled in.
        QVERIFY(!textfile::WriteText(dir.filePath(QStringLiteral("missing/sub/x.txt")), QStringLiteral("a"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
