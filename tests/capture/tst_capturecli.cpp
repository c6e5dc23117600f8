/*
 * Runs the program's capture command on every fixture mail, on standard input, on text-less files
 * and on bad arguments. It checks the printed rows, the exit codes, the error text and how many
 * rows end up in Einkauf. init gives each test a fresh data folder with the fixtures' Setup.cck
 * installed, so the row count starts at 0. Count reads that count straight from the database,
 * apart from anything the command prints.
 */
#include "auctionrecord.h"
#include "fixtures.h"
#include "mailfixtures.h"
#include "paths.h"
#include "runcommand.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
using Result = CommandResult;
// `input` is passed to RunGavelbook along with the arguments; it is empty unless given.
CommandResult Run(const QStringList& args, const QByteArray& input = {}) { return RunGavelbook(args, input); }

int Count() { return fixtures::Query("SELECT count(*) FROM Einkauf").value(0).toInt(); }
} // namespace

class CaptureCommandTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        // The .expected files of the mails are compared against rows captured with these own
        // values in Setup.cck.
        mailfixtures::InstallSetup();
    }
    void cleanup() { delete dir_; }

    void fixtureMails_data()
    {
        QTest::addColumn<QString>("name");
        // One data row per *.txt mail in the fixture folder, tagged with the file name without its
        // extension.
        for (const QString& name : mailfixtures::Names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void fixtureMails()
    {
        QFETCH(QString, name);
        const Result r = Run({"capture", mailfixtures::MailPath(name)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // A stored mail prints exactly one line, with one field per auction column.
        QCOMPARE(lines.size(), 1);
        const QStringList fields = lines.first().split('\t');
        QCOMPARE(fields.size(), int(AuctionColumnCount));
        const QMap<QString, QString> expected = mailfixtures::Expected(name);
        QVERIFY(!expected.isEmpty());
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            int column = -1;
            // Finds the column by name. The loop keeps the last match, and column stays -1 if the
            // name is unknown.
            for (int c = 0; c < AuctionColumnCount; ++c)
                if (AuctionColumnName(c) == it.key())
                    column = c;
            // Requiring a value above 0 refuses an unknown name (-1) and also the first column.
            QVERIFY2(column > 0, qPrintable(it.key()));
            QCOMPARE(fields.at(column), it.value());
        }
        // Every captured mail is stored with KoV "V".
        QCOMPARE(fields.at(ColKoV), QString("V"));
        QCOMPARE(Count(), 1);
    }

    void allFilesInOneRun_thenDuplicates_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("storedSecondTime");
        QTest::addColumn<QString>("report");
        // skip stores nothing and names the item with "übersprungen" on standard error. store
        // stores the row again and reports nothing, so an empty report is not checked. ask, with
        // no terminal to ask on, stores nothing and reports "nicht gespeichert".
        QTest::newRow("skip") << "skip" << 0 << "übersprungen";
        QTest::newRow("store") << "store" << 1 << "";
        QTest::newRow("ask without terminal") << "ask" << 0 << "nicht gespeichert";
    }
    void allFilesInOneRun_thenDuplicates()
    {
        QFETCH(QString, mode);
        QFETCH(int, storedSecondTime);
        QFETCH(QString, report);
        QStringList files;
        for (const QString& name : mailfixtures::Names())
            files << mailfixtures::MailPath(name);
        Result r = Run(QStringList{"capture"} + files);
        QCOMPARE(r.code, 0);
        // One printed line per file: every mail was stored in the single first run.
        QCOMPARE(r.out.count('\n'), files.size());
        const QString first = mailfixtures::MailPath(mailfixtures::Names().first());
        // The item number of the first mail is read from its .expected file, because the duplicate
        // report must name it.
        const QString item = mailfixtures::Expected(mailfixtures::Names().first()).value("Artikelnummer");
        r = Run({"capture", "--duplicates", mode, first});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.count('\n'), storedSecondTime);
        // All rows from the first run plus the one row that "store" adds.
        QCOMPARE(Count(), files.size() + storedSecondTime);
        if (!report.isEmpty()) {
            QVERIFY2(r.err.contains(item), qPrintable(r.err));
            QVERIFY2(r.err.contains(report), qPrintable(r.err));
        }
    }

    void standardInput()
    {
        // "-" reads the mail from standard input. The data folder is fresh, so the row gets ID 1,
        // followed by the item number and the title.
        const Result r = Run({"capture", "-"}, "Artikelnummer: 17\r\nArtikel: Uhr\r\n");
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith("1\t17\tUhr\t"));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Usage errors exit with 2 and a file that cannot be read exits with 1. errors() also
        // checks that no row was stored in any of these cases.
        QTest::newRow("no file") << QStringList{"capture"} << 2 << "Es fehlt die Datei";
        QTest::newRow("bad mode") << QStringList{"capture", "--duplicates", "maybe", "x"} << 2 << "--duplicates";
        QTest::newRow("mode missing") << QStringList{"capture", "x", "--duplicates"} << 2 << "Zu --duplicates fehlt die Angabe";
        QTest::newRow("unknown option") << QStringList{"capture", "--fast", "x"} << 2 << "Unbekannte Angabe";
        QTest::newRow("missing file") << QStringList{"capture", "/nonexistent/mail.txt"} << 1 << "kann nicht gelesen werden";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Result r = Run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(Count(), 0);
    }

    // A file without text is refused like an empty clipboard: no row of placeholders.
    void textlessInput_storesNothing_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank lines only") << QByteArray("\r\n \n\t\r");
    }
    void textlessInput_storesNothing()
    {
        QFETCH(QByteArray, input);
        QFile empty(paths::DataFile("leer.txt"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write(input);
        empty.close();
        // The empty file comes before standard input, so the exit code 1 and its message must not
        // stop the later input from being captured.
        const Result r = Run({"capture", empty.fileName(), "-"}, "Artikelnummer: 17\r\n");
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("leer.txt: Die Datei enthält keinen Text"), qPrintable(r.err));
        QCOMPARE(r.out.count('\n'), 1); // the next file is still captured
        QCOMPARE(Count(), 1);
        // Read from standard input, the same text-less data is reported under "(Standardeingabe)"
        // in place of a file name.
        const Result fromInput = Run({"capture", "-"}, input);
        QCOMPARE(fromInput.code, 1);
        QVERIFY2(fromInput.err.contains("(Standardeingabe): Die Datei enthält keinen Text"), qPrintable(fromInput.err));
        QCOMPARE(Count(), 1);
    }

    void missingDatabase_failsWithTheProgramsMessage()
    {
        // Without ebay.mdb, capture fails with exit code 1 and the same message that list prints.
        QVERIFY(QFile::remove(paths::DataFile("ebay.mdb")));
        const Result r = Run({"capture", "-"}, "Artikelnummer: 1");
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.startsWith("Ebay Datenbank nicht vorhanden oder defekt!"));
    }
};

QTEST_MAIN(CaptureCommandTest)
#include "tst_capturecli.moc"
