/*
 * Tests AuctionStore against a fresh copy of the delivered data folder for each test function.
 * init seeds seven auctions through fixtures and opens ebay.mdb. Each test then picks a view
 * number, or the search view with a term source, calls LoadView and reads the recordset by row
 * index. The views cases check role and done filters and the German sort order, and the search
 * cases check that quote and wildcard characters stay literal. The recordset cases move the
 * cursor, update, delete and append rows, then compare with what a separate connection reads back.
 */
#include "auctionstore.h"
#include "fixtures.h"
#include "paths.h"
#include "views.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a fixture row from fixtures::Auction, overriding item number, partner member name, end,
// role (KoV), done flag, title and partner name; every other column keeps the fixture default.
QVariantMap A(const QString& nr, const QString& member, const QString& end, const QString& role, const QString& done,
              const QString& title = QStringLiteral("Titel"), const QString& name = QStringLiteral("Name"))
{
    return fixtures::Auction({{QStringLiteral("Artikelnummer"), nr},
                              {QStringLiteral("Mitgliedsname_K"), member},
                              {QStringLiteral("Auktionsende"), end},
                              {QStringLiteral("KoV"), role},
                              {QStringLiteral("erledigt"), done},
                              {QStringLiteral("Artikel"), title},
                              {QStringLiteral("Name_K"), name}});
}

// Collects the item numbers of all loaded rows by row index, in the recordset's order, so a test
// can compare a whole view in one step.
QStringList ItemNumbers(AuctionStore& store)
{
    QStringList out;
    AuctionRecordset& rs = store.Recordset();
    for (int r = 0; r < rs.RecordCount(); ++r)
        out << rs.FieldAt(r, ColArtikelnummer).toString();
    return out;
}
} // namespace

class StoreTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init and deleted in cleanup, so every test function works on a data folder of
    // its own.
    QTemporaryDir* dir_ = nullptr;
    AuctionStore* store_ = nullptr;

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        fixtures::MakeDataFolder(*dir_);
        // Rows chosen for edge cases: three spellings of Müller with different ends, Özdemir to
        // sort among the O names, a lower-case role "k" and done flag "nein" in item 6, and titles
        // holding an apostrophe, a percent sign and an underscore for the search cases.
        fixtures::InsertAuctions({
            A(QStringLiteral("1"), QStringLiteral("Özdemir"), QStringLiteral("2026-01-01"), QStringLiteral("V"), QStringLiteral("Nein"), QStringLiteral("Uhr"), QStringLiteral("Ali Özdemir")),
            A(QStringLiteral("2"), QStringLiteral("müller"), QStringLiteral("2026-01-02"), QStringLiteral("K"), QStringLiteral("Ja"), QStringLiteral("Buch 50% billig")),
            A(QStringLiteral("3"), QStringLiteral("Müller"), QStringLiteral("2026-03-01"), QStringLiteral("V"), QStringLiteral("Ja"), QStringLiteral("O'Neill Poster")),
            A(QStringLiteral("4"), QStringLiteral("anna"), QStringLiteral("2026-01-04"), QStringLiteral("V"), QStringLiteral("Nein"), QStringLiteral("ärger_frei")),
            A(QStringLiteral("5"), QStringLiteral("Zeta"), QStringLiteral("2026-01-05"), QStringLiteral("K"), QStringLiteral("Nein")),
            A(QStringLiteral("6"), QStringLiteral("MÜLLER"), QStringLiteral("2026-02-01"), QStringLiteral("k"), QStringLiteral("nein")),
            A(QStringLiteral("7"), QStringLiteral("Otto"), QStringLiteral("2026-01-07"), QStringLiteral("V"), QStringLiteral("Nein")),
        });
        store_ = new AuctionStore;
        QVERIFY(store_->OpenAuctionDatabase(paths::DataFile(QStringLiteral("ebay.mdb"))));
    }
    void cleanup()
    {
        // The store is deleted first because deleting dir_ removes the folder holding the database
        // file the store has open.
        delete store_;
        delete dir_;
    }

    void views_data()
    {
        QTest::addColumn<int>("view");
        // Worked example for view 1: anna (4) comes first, the three Müller rows follow by end
        // 03-01, 02-01, 01-02 (items 3, 6, 2), Özdemir (1) sorts as Ozdemir after Otto (7), and
        // Zeta (5) is last.
        QTest::addColumn<QStringList>("items");
        // German order: case ignored, umlauts with their base letter; within one partner the latest end first.
        QTest::newRow("1 all") << 1 << QStringList{"4", "3", "6", "2", "7", "1", "5"};
        // Only items 2 and 3 are flagged Ja; both belong to Müller, and 3 comes first because it
        // ends later.
        QTest::newRow("2 done") << 2 << QStringList{"3", "2"};
        // Item 6 stores done as lower-case "nein" and still counts as open, so the flag is matched
        // without regard to case.
        QTest::newRow("3 open, lower-case flag too") << 3 << QStringList{"4", "6", "7", "1", "5"};
        QTest::newRow("4 seller") << 4 << QStringList{"4", "3", "7", "1"};
        QTest::newRow("5 seller done") << 5 << QStringList{"3"};
        QTest::newRow("6 seller open") << 6 << QStringList{"4", "7", "1"};
        // Item 6 has role "k" and still appears among the buyers, so the role is also matched
        // without regard to case.
        QTest::newRow("7 buyer, lower-case role too") << 7 << QStringList{"6", "2", "5"};
        QTest::newRow("8 buyer done") << 8 << QStringList{"2"};
        QTest::newRow("9 buyer open") << 9 << QStringList{"6", "5"};
    }
    void views()
    {
        QFETCH(int, view);
        QFETCH(QStringList, items);
        // A single LoadView must emit viewLoaded exactly once, and its first argument must equal
        // the number of loaded rows.
        QSignalSpy loaded(store_, &AuctionStore::viewLoaded);
        store_->SetCurrentView(view);
        store_->LoadView();
        QCOMPARE(ItemNumbers(*store_), items);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toInt(), items.size());
    }

    // Pins the stored query text of views 1 and 6 exactly, including the missing space before
    // Order in view 6, while views::Sql builds a separate statement that has the space and orders
    // by lower(...).
    void viewQueries_keepTheirHistoricText()
    {
        QCOMPARE(QString::fromUtf8(views::Find(1)->query),
                 QString("Select * from Einkauf Order BY Mitgliedsname_K, Auktionsende DESC"));
        QCOMPARE(QString::fromUtf8(views::Find(6)->query),
                 QString("Select * from Einkauf Where KoV like 'V' and erledigt like 'Nein'Order BY Mitgliedsname_K, "
                         "Auktionsende DESC"));
        QVERIFY(views::Sql(6, "ID", {}, nullptr).startsWith("SELECT ID from Einkauf Where KoV like 'V' and erledigt like 'Nein' ORDER BY lower("));
    }

    void search_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("items");
        // An empty term applies no filter, and the rows come back in insertion order 1 to 7, not
        // in a view order.
        QTest::newRow("empty term lists all in stored order") << QString() << QStringList{"1", "2", "3", "4", "5", "6", "7"};
        QTest::newRow("item number") << QStringLiteral("7") << QStringList{"7"};
        // Matches müller, Müller and MÜLLER in the member names (items 2, 3, 6), so case folding
        // covers the umlaut as well.
        QTest::newRow("umlaut case ignored") << QStringLiteral("müller") << QStringList{"2", "3", "6"};
        QTest::newRow("upper umlaut finds lower") << QStringLiteral("ÄRGER") << QStringList{"4"};
        // Matches Name_K "Ali Özdemir" of item 1, which shows that the search reaches the partner
        // name column and folds Ö to ö.
        QTest::newRow("name column") << QStringLiteral("ali ö") << QStringList{"1"};
        QTest::newRow("apostrophe is literal") << QStringLiteral("O'Neill") << QStringList{"3"};
        QTest::newRow("percent is literal") << QStringLiteral("50%") << QStringList{"2"};
        // r_f is found in the title ärger_frei only because _ is taken as a plain character.
        QTest::newRow("underscore is literal") << QStringLiteral("r_f") << QStringList{"4"};
        // If _ were a single-letter wildcard, u_r would match the title Uhr of item 1; the empty
        // result shows that it does not.
        QTest::newRow("underscore matches no other letter") << QStringLiteral("u_r") << QStringList{};
        // The quote and comment marks reach the database as text to search for, so no row matches
        // and LastViewError stays empty.
        QTest::newRow("sql text stays text") << QStringLiteral("' or 1=1 --") << QStringList{};
    }
    void search()
    {
        QFETCH(QString, term);
        QFETCH(QStringList, items);
        // The lambda captures term by value, so it stays valid after this data row's locals are
        // gone.
        store_->SetSearchTermSource([term] { return term; });
        store_->SetCurrentView(views::kSearchView);
        store_->LoadView();
        QVERIFY(store_->LastViewError().isEmpty());
        QCOMPARE(ItemNumbers(*store_), items);
    }

    void outOfRangeView_opensNothing()
    {
        // A view number outside the defined set leaves the recordset closed with zero rows.
        store_->SetCurrentView(11);
        store_->LoadView();
        QVERIFY(!store_->Recordset().IsOpen());
        QCOMPARE(store_->Recordset().RecordCount(), 0);
    }

    void recordset_navigationAndEdges()
    {
        store_->SetCurrentView(5); // one row
        store_->LoadView();
        AuctionRecordset& rs = store_->Recordset();
        // Moves past both ends of the single row: MoveNext puts the cursor after it (EOF, no
        // current row), one MovePrevious returns to item 3, and a second puts it before the row
        // (BOF).
        QVERIFY(rs.HasCurrent());
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QVERIFY(!rs.HasCurrent());
        rs.MovePrevious();
        QCOMPARE(rs.Field(ColArtikelnummer).toString(), QStringLiteral("3"));
        rs.MovePrevious();
        QVERIFY(rs.IsBOF());

        // A search that matches nothing gives an empty recordset that is at BOF and EOF at once.
        store_->SetSearchTermSource([] { return QStringLiteral("nichts davon"); });
        store_->SetCurrentView(views::kSearchView);
        store_->LoadView();
        QVERIFY(store_->Recordset().IsBOF() && store_->Recordset().IsEOF());
    }

    void recordset_updateWritesOnlyItsRow()
    {
        // No view is set here, so the store's initial current view is loaded, and the third row
        // (index 2) is edited whichever item that is.
        store_->LoadView();
        AuctionRecordset& rs = store_->Recordset();
        QVERIFY(rs.MoveTo(2));
        const QString item = rs.Field(ColArtikelnummer).toString();
        rs.SetField(ColKontaktiert, QStringLiteral("Ja"));
        rs.SetField(ColBemerkungen, QStringLiteral("Grüße"));
        QVERIFY(rs.Update());
        // Every fixture row starts with kontaktiert Nein, so exactly one Ja, read through a
        // separate connection, shows that Update wrote only the cursor's row.
        QCOMPARE(fixtures::Query(QStringLiteral("SELECT Artikelnummer FROM Einkauf WHERE kontaktiert='Ja'")), QStringList{item});
        QCOMPARE(rs.Field(ColBemerkungen).toString(), QStringLiteral("Grüße"));
    }

    // After the second row is deleted, the cursor sits on the gap: it has no current row, yet it
    // is neither at BOF nor at EOF, and an Update there fails without writing anything.
    void recordset_deleteLeavesCursorOnTheGap()
    {
        store_->LoadView();
        AuctionRecordset& rs = store_->Recordset();
        QVERIFY(rs.MoveTo(1));
        // Read before the delete so that the later MoveNext can be checked against the row that
        // followed the deleted one.
        const QString following = rs.FieldAt(2, ColArtikelnummer).toString();
        QVERIFY(rs.Delete());
        QCOMPARE(rs.RecordCount(), 6);
        QVERIFY(!rs.HasCurrent());
        QVERIFY(!rs.IsBOF() && !rs.IsEOF());
        rs.SetField(ColBemerkungen, QStringLiteral("darf nicht landen"));
        QVERIFY(!rs.Update());
        QVERIFY(fixtures::Query(QStringLiteral("SELECT ID FROM Einkauf WHERE Bemerkungen='darf nicht landen'")).isEmpty());
        // MoveNext from the gap lands on the row that followed the deleted one and skips nothing.
        rs.MoveNext();
        QCOMPARE(rs.Field(ColArtikelnummer).toString(), following);
    }

    void recordset_updateOfRowDeletedElsewhereFails()
    {
        store_->LoadView();
        AuctionRecordset& rs = store_->Recordset();
        const qint64 id = rs.CurrentId();
        // Deletes the current row through the fixtures' own connection, so the recordset still
        // holds that row in memory.
        fixtures::Query(QStringLiteral("DELETE FROM Einkauf WHERE ID=%1").arg(id));
        rs.SetField(ColBemerkungen, QStringLiteral("x"));
        QString error;
        // Update must find that no stored row has this id, return false and fill error.
        QVERIFY(!rs.Update(&error));
        QVERIFY(!error.isEmpty());
    }

    void recordset_addNewAppends()
    {
        // View 2 holds the two done items, so one appended row makes three.
        store_->SetCurrentView(2);
        store_->LoadView();
        AuctionRecordset& rs = store_->Recordset();
        rs.AddNew();
        rs.SetField(ColArtikelnummer, QStringLiteral("99"));
        rs.SetField(ColErledigt, QStringLiteral("Ja"));
        QVERIFY(rs.Update());
        QCOMPARE(rs.RecordCount(), 3);
        // After Update the cursor stands on the new row.
        QCOMPARE(rs.Field(ColArtikelnummer).toString(), QStringLiteral("99"));
        // Columns that were not set before Update stay null instead of getting a value.
        QVERIFY(rs.Field(ColSofortkauf).isNull());
    }

    void open_missingOrForeignFileFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        // Twenty repeated text lines make a file that exists but is not a database.
        QTest::newRow("not a database") << QByteArray("this is no database at all, just text\n").repeated(20) << true;
    }
    void open_missingOrForeignFileFails()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        const QString path = dir_->filePath(QStringLiteral("other.mdb"));
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // A separate store, so the failing open leaves store_ from init untouched.
        AuctionStore other;
        QString error;
        QVERIFY(!other.OpenAuctionDatabase(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!other.IsAuctionOpen());
        QCOMPARE(QFileInfo::exists(path), create); // never creates a database
    }

    void errorMessage_isTheDesignsText()
    {
        // The message uses CRLF line breaks, and splitting on them must give exactly four lines.
        const QStringList lines = AuctionStore::DatabaseErrorMessage().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("Fehler bei der Datenbankanbindung"));
        QCOMPARE(lines.at(1), QStringLiteral("Datenbank wurde entweder mit Access geöffnet oder entfernt!"));
        QCOMPARE(lines.at(2), QStringLiteral("Falls keines dieser Möglichkeiten in Frage kommt ist wahrscheinlich "));
        // Only the start and the end of the fourth line are compared.
        QVERIFY(lines.at(3).startsWith(QStringLiteral("kein passender Datenbank-Treiber installiert. Bitte downloaden Sie sich die MDAC_TYP.exe bei ")));
        QVERIFY(lines.at(3).endsWith(QStringLiteral(" und installieren diese.")));
    }

    void keywordDatabase_deliversUrlRows()
    {
        // Opens the keyword database on the same store that already holds the auction database;
        // LoadUrlList then fills UrlList.
        QVERIFY(store_->OpenKeywordDatabase(paths::DataFile(QStringLiteral("PlatzhalterListe.mdb"))));
        QVERIFY(store_->LoadUrlList());
        QStringList entries;
        for (const UrlRow& row : store_->UrlList())
            entries << row.entry;
        // Checks only that entries 1 and 3 are present, not the order or the count.
        QVERIFY(entries.contains(QStringLiteral("1")));
        QVERIFY(entries.contains(QStringLiteral("3")));
    }

    void viewQuery_usesTheSortIndex()
    {
        // Runs on the store's own auction connection, so the plan reflects the indexes of that
        // database.
        QSqlQuery q(store_->AuctionDatabase());
        // SQLite's EXPLAIN QUERY PLAN returns one row per step, and column 3 holds the text of the
        // step.
        QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + views::Sql(1, QStringLiteral("ID"), {}, nullptr)));
        QString plan;
        while (q.next())
            plan += q.value(3).toString() + u'\n';
        // The plan must name the index EinkaufReihenfolge and have no TEMP B-TREE step, meaning
        // the rows come out in index order without a separate sort.
        QVERIFY2(plan.contains(QStringLiteral("EinkaufReihenfolge")), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
