/*
 * Runs the program's list command against a fresh data folder holding four fixture auctions and
 * checks its output: the tab-separated header and rows, the nine views and the search, the JSON
 * form, and the exit codes and messages of bad calls. init builds a new temporary data folder
 * before every test and cleanup deletes it, so each test starts from the same four rows. Column
 * pulls one field out of every data row of the tab output, and the view and value tests compare
 * those fields against expected lists.
 */
#include "fixtures.h"
#include "paths.h"
#include "runcommand.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Result = CommandResult;
CommandResult Run(const QStringList& args) { return RunGavelbook(args); }

// Splits the output into non-empty lines and returns field `column` of each line after the first.
// For example, the line "1\t11\t…" gives "11" for column 1. value() yields an empty string for a
// line with fewer fields.
QStringList Column(const QString& out, int column)
{
    QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    // The first line is the header, so the output must hold at least that line.
    lines.removeFirst();
    QStringList values;
    for (const QString& line : lines)
        values << line.split('\t').value(column);
    return values;
}
} // namespace

class ListCommandTest : public QObject {
    Q_OBJECT
private:
    // Owned by the test object: created in init and deleted in cleanup, so files removed by one
    // test never reach the next.
    QTemporaryDir* dir_ = nullptr;

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        // The four rows mix seller (V) and buyer (K) rows, done (Ja) and open (Nein) rows, and two
        // member names that differ only in the case of an umlaut. Item 11 has a tab inside its
        // title, item 13 has a NULL remark, and Sofortkauf is set true, set false or left out.
        fixtures::InsertAuctions({
            fixtures::Auction({{"Artikelnummer", "11"}, {"Mitgliedsname_K", "Özil"}, {"KoV", "V"}, {"erledigt", "Nein"},
                               {"Sofortkauf", true}, {"Artikel", "Tisch\tmit Tab"}}),
            fixtures::Auction({{"Artikelnummer", "12"}, {"Mitgliedsname_K", "müller"}, {"KoV", "K"}, {"erledigt", "Ja"},
                               {"Auktionsende", "2026-02-01"}}),
            fixtures::Auction({{"Artikelnummer", "13"}, {"Mitgliedsname_K", "Müller"}, {"KoV", "V"}, {"erledigt", "Ja"},
                               {"Auktionsende", "2026-03-01"}, {"Bemerkungen", QVariant()}}),
            fixtures::Auction({{"Artikelnummer", "14"}, {"Mitgliedsname_K", "Bernd"}, {"KoV", "K"}, {"erledigt", "Nein"},
                               {"Sofortkauf", false}}),
        });
    }
    void cleanup() { delete dir_; }

    void header_listsTheColumnsInOrder()
    {
        const Result r = Run({"list"});
        QCOMPARE(r.code, 0);
        // The header is the output's first line, with 23 column names joined by tabs.
        QCOMPARE(r.out.section('\n', 0, 0),
                 QString("ID\tArtikelnummer\tArtikel\tAuktionsende\tKaufpreis\tVersandkosten\tMitgliedsname_Eigen\t"
                         "Anrede_K\tMitgliedsname_K\tEMail_K\tName_K\tStrasse_K\tOrt_K\tkontaktiert\tAntwort bekommen\t"
                         "erhalten\tbezahlt\tBewertung abgegeben\terledigt\tKoV\tSofortkauf\tBemerkungen\tBewertung erhalten"));
    }

    void views_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("items");
        // Without --view the rows match view 1: all four rows, highest item number first.
        QTest::newRow("default view 1") << QStringList{"list"} << QStringList{"14", "13", "12", "11"};
        for (int v = 1; v <= 9; ++v) {
            // Against the four fixture rows these sets match view 2 erledigt Ja, view 3 Nein, view
            // 4 KoV V, view 5 V and Ja, view 6 V and Nein, view 7 K, view 8 K and Ja, and view 9 K
            // and Nein.
            static const QStringList expected[] = {{"14", "13", "12", "11"}, {"13", "12"}, {"14", "11"},
                                                   {"13", "11"}, {"13"}, {"11"}, {"14", "12"}, {"12"}, {"14"}};
            QTest::newRow(qPrintable(QString("view %1").arg(v))) << QStringList{"list", "--view", QString::number(v)} << expected[v - 1];
        }
        // "MÜLLER" finds both "müller" and "Müller", so the search ignores case even for umlauts.
        // Here the hits come out in ascending order, 12 before 13.
        QTest::newRow("search umlaut") << QStringList{"list", "--search", "MÜLLER"} << QStringList{"12", "13"};
        // A term holding a single quote still exits with 0 and simply finds no row.
        QTest::newRow("search apostrophe") << QStringList{"list", "--search", "'"} << QStringList{};
    }
    void views()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, items);
        const Result r = Run(args);
        QCOMPARE(r.code, 0);
        // Field 0 is ID, so field 1 is the item number.
        QCOMPARE(Column(r.out, 1), items);
    }

    void values_nullBooleanAndTabs()
    {
        const Result r = Run({"list", "--view", "1"});
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // Every line, header included, must have exactly 22 tabs (23 fields), so a tab inside a
        // value must never reach the output as a tab.
        for (const QString& line : lines)
            QCOMPARE(line.count('\t'), 22);
        // Field 20 is Sofortkauf, with rows in the order 14, 13, 12, 11: false prints "0", an
        // unset value prints empty, and true prints "1".
        QCOMPARE(Column(r.out, 20), (QStringList{"0", "", "", "1"}));
        QCOMPARE(Column(r.out, 21).at(1), QString()); // NULL remarks print as empty text
        // Row index 3 is item 11; the tab inside its title is printed as a blank.
        QCOMPARE(Column(r.out, 2).at(3), QString("Tisch mit Tab"));
    }

    void json_keepsTypesAndText()
    {
        // View 6 holds only item 11, the one row with the tab, the umlaut and Sofortkauf true.
        const Result r = Run({"list", "--view", "6", "--json"});
        QCOMPARE(r.code, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.array().size(), 1);
        const QJsonObject row = doc.array().first().toObject();
        // Unlike the tab output, JSON keeps the tab inside the title as it is stored.
        QCOMPARE(row.value("Artikel").toString(), QString("Tisch\tmit Tab"));
        QCOMPARE(row.value("Mitgliedsname_K").toString(), QString("Özil"));
        QCOMPARE(row.value("Sofortkauf").toBool(), true);
        // ID comes out as a JSON number rather than text, and each object carries the same 23 keys
        // as the tab header.
        QVERIFY(row.value("ID").isDouble());
        QCOMPARE(row.keys().size(), 23);
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("removeDb");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Only this row removes the database. A missing database exits with 1, while every usage
        // error exits with 2.
        QTest::newRow("missing database") << QStringList{"list"} << true << 1
                                          << "Ebay Datenbank nicht vorhanden oder defekt!\nBitte stellen Sie diese aus der Sicherung wieder her!";
        QTest::newRow("bad view") << QStringList{"list", "--view", "10"} << false << 2 << "Ungültige Ansicht";
        QTest::newRow("unknown option") << QStringList{"list", "--foo"} << false << 2 << "Unbekannte Angabe";
        QTest::newRow("view without number") << QStringList{"list", "--view"} << false << 2 << "Zu --view fehlt die Nummer der Ansicht";
        QTest::newRow("search without term") << QStringList{"list", "--search"} << false << 2 << "Zu --search fehlt der Suchbegriff";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << false << 2 << "Unbekannter Befehl";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, removeDb);
        QFETCH(int, code);
        QFETCH(QString, message);
        if (removeDb)
            QVERIFY(QFile::remove(paths::DataFile("ebay.mdb")));
        const Result r = Run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A removed database must not be recreated by the command, and an existing one must still
        // be there afterwards.
        QVERIFY(!QFile::exists(paths::DataFile("ebay.mdb")) == removeDb);
    }

    // Starts the binary directly instead of through Run, so it can pass --data-dir naming a folder
    // that does not exist yet, together with GAVELBOOK_DEFAULTS. The run must create both database
    // files in that folder.
    void firstStart_createsTheDataFolder()
    {
        QTemporaryDir other;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GAVELBOOK_DEFAULTS", fixtures::DefaultsDir());
        p.setProcessEnvironment(env);
        const QString data = other.filePath("neu");
        p.start(QStringLiteral(GAVELBOOK_BINARY), {"--data-dir", data, "list"});
        // waitForFinished returns false once 30 seconds pass, which fails the test.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFile::exists(data + "/ebay.mdb"));
        QVERIFY(QFile::exists(data + "/PlatzhalterListe.mdb"));
    }

    void helpAndVersion()
    {
        // trimmed() drops the line break after the version text.
        QCOMPARE(Run({"--version"}).out.trimmed(), QString("Gavelbook 1.0.0"));
        const Result help = Run({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains("list [--view N | --search BEGRIFF] [--json]"));
    }
};

QTEST_GUILESS_MAIN(ListCommandTest)
#include "tst_list.moc"
