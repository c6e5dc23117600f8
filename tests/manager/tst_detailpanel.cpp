/*
 * Runs the main window with its detail panel against a temporary data folder and database. It
 * drives widgets by object name with mouse and key events, and it checks results both on screen
 * and by querying the Einkauf table directly. Running adds lookup and input helpers to
 * RunningMainWindow's window and store. Row builds fixture rows, Column reads one stored value,
 * and Dump snapshots the whole table so a test can prove that an action wrote nothing. The tests
 * cover showing records, stepping with the arrows, the controls that store at once, the checks
 * made on save, deleting single and done records, refused writes, and the item-page URLs opened
 * through the TestDesktop.
 */
#include "appconfig.h"
#include "auctionstore.h"
#include "detailpanel.h"
#include "fixtures.h"
#include "mainwindow.h"
#include "paths.h"
#include "testseams.h"
#include "runningapp.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// The database column behind each status check box: index i belongs to chkStatus i and imgStatus
// i, and row 5 ("erledigt") has no imgStatus label.
const char* const kStatusColumns[] = {"kontaktiert", "Antwort bekommen",   "erhalten",          "bezahlt",
                                      "Bewertung abgegeben", "erledigt", "Bewertung erhalten"};

// Rows of view 1 come ordered by the partner's member name; "m1".."m5" give that order.
QVariantMap Row(const QString& nr, const QString& member, const QVariantMap& more = {})
{
    // Starts from fixtures::Auction with the article number, the member name and the title "Titel
    // <nr>", then lets the entries in more replace any column, these three included.
    QVariantMap row = fixtures::Auction({{"Artikelnummer", nr}, {"Mitgliedsname_K", member}, {"Artikel", "Titel " + nr}});
    for (auto it = more.constBegin(); it != more.constEnd(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QString Column(const QString& nr, const QString& column)
{
    // Reads one column of the row with this article number as text; "<no row>" tells a deleted row
    // apart from an empty value.
    const QStringList values =
        fixtures::Query(QString("SELECT \"%1\" FROM Einkauf WHERE Artikelnummer='%2'").arg(column, nr));
    return values.isEmpty() ? QString("<no row>") : values.first();
}

// Every column of every row, to show that an action changed nothing at all.
QStringList Dump()
{
    // Each row becomes one string of all AuctionColumnCount columns joined by "|"; coalesce is
    // needed because concatenating a NULL would make the whole row string NULL, and it also tells
    // NULL apart from empty text.
    QStringList cols;
    for (int c = 0; c < AuctionColumnCount; ++c)
        cols << "coalesce(" + QuotedColumn(c) + ",'<NULL>')";
    // Ordering by ID keeps the list index of each row stable, so Dump().at(1) always means the
    // second row inserted.
    return fixtures::Query("SELECT " + cols.join("||'|'||") + " FROM Einkauf ORDER BY ID");
}
} // namespace

class DetailPanelTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;

    // Helpers on top of RunningMainWindow's window and store; Find logs the name of any widget it
    // cannot find.
    struct Running : RunningMainWindow {
        template <typename T> T* Find(const QString& name)
        {
            T* found = window.findChild<T*>(name);
            if (!found)
                qWarning() << "no widget" << name;
            return found;
        }
        QTableView* Grid() { return Find<QTableView>("DataGrid1"); }
        // Scrolls the row into view before clicking column 1, because for a row outside the
        // viewport visualRect gives no point inside the grid.
        void ClickRow(int row)
        {
            const QModelIndex index = Grid()->model()->index(row, 1);
            Grid()->scrollTo(index);
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(index).center());
        }
        QString Label(const QString& name) { return Find<QLabel>(name)->text(); }
        QString Box(const QString& name) { return Find<QLineEdit>(name)->text(); }
        QCheckBox* Status(int row) { return Find<QCheckBox>(QString("chkStatus%1").arg(row)); }
        QPushButton* Button(const QString& name) { return Find<QPushButton>(name); }
        void Click(const QString& name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
        // Selects all and deletes before typing, so the box ends up holding exactly the new text
        // and the change arrives through key events as a user's would.
        void Type(const QString& name, const QString& text)
        {
            auto* box = Find<QLineEdit>(name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        }
        // The Artikelnummer label shows which record the panel currently holds.
        QString Shown() { return Label("Artikelnummer"); }
        QString Count() { return Find<QLabel>("countLabel")->text(); }
        QString StatusBar() { return window.statusBar()->currentMessage(); }
        void Trigger(const QString& action) { window.findChild<QAction*>(action)->trigger(); }
    };

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        // MakeDataFolder sets up the database in the temporary folder; resetting the desktop
        // clears queued answers, shown messages and opened URLs from the previous test.
        fixtures::MakeDataFolder(*dir_);
        desktop_ = {};
        desktop_.Install();
    }
    void cleanup() { delete dir_; }

    void beforeAnyRecord_showsPlaceholders()
    {
        fixtures::InsertAuctions({Row("1", "m1")});
        Running app;
        // Even with a record in the database, nothing is shown until a row is clicked: labels read
        // "-" and all boxes are empty.
        for (const char* label : {"Artikelnummer", "Artikel", "Auktionsende"})
            QCOMPARE(app.Label(label), QString("-"));
        for (const char* box : {"Kaufpreis", "Versandkosten", "Mitgliedsname_K", "EMail_K", "Name_K",
                                "Strasse_K", "Ort_K"})
            QCOMPARE(app.Box(box), QString());
        QCOMPARE(app.Find<QPlainTextEdit>("Bemerkungen")->toPlainText(), QString());
        // Before any record, all seven status boxes read "Nein" and are unticked.
        for (int row = 0; row < 7; ++row) {
            QCOMPARE(app.Status(row)->text(), QString("Nein"));
            QVERIFY(!app.Status(row)->isChecked());
        }
        QCOMPARE(app.Button("tglRolle")->text(), QString("Verkäufer"));
        QVERIFY(!app.Find<QLabel>("lblSofortkauf")->isVisible());
        // ShownId -1 stands for no record shown; the panel sits inside the window's DetailArea.
        QCOMPARE(app.window.Detail()->ShownId(), qint64(-1));
        QVERIFY(app.window.Detail()->parentWidget() == app.window.DetailArea());
    }

    void showRecord_fillsEveryControl()
    {
        fixtures::InsertAuctions(
            {Row("4711", "m1",
                 {{"Artikel", "Taschenuhr"}, {"Auktionsende", "03.05.2026 20:15:00 MESZ"}, {"Kaufpreis", "1.234,5"},
                  {"Versandkosten", "6,90"}, {"Anrede_K", "Frau"}, {"EMail_K", "eva@example.de"},
                  {"Name_K", "Eva Ernst"}, {"Strasse_K", "Am Weg 2"}, {"Ort_K", "54321 Dorf"},
                  {"kontaktiert", "Ja"}, {"Antwort bekommen", "Nein"}, {"erhalten", "Ja"}, {"bezahlt", "ja"},
                  {"Bewertung abgegeben", "Nein"}, {"erledigt", "Ja"}, {"Bewertung erhalten", "Ja"},
                  {"KoV", "K"}, {"Sofortkauf", true}, {"Bemerkungen", "Zeile 1\r\nZeile 2"}})});
        Running app;
        app.ClickRow(0);
        QCOMPARE(app.Label("Artikelnummer"), QString("4711"));
        QCOMPARE(app.Label("Artikel"), QString("Taschenuhr"));
        QCOMPARE(app.Label("Auktionsende"), QString("03.05.2026 20:15:00 MESZ"));
        QCOMPARE(app.Box("Kaufpreis"), QString("1.234,5"));
        QCOMPARE(app.Box("Versandkosten"), QString("6,90"));
        QCOMPARE(app.Box("Mitgliedsname_K"), QString("m1"));
        QCOMPARE(app.Box("EMail_K"), QString("eva@example.de"));
        QCOMPARE(app.Box("Name_K"), QString("Eva Ernst"));
        QCOMPARE(app.Box("Strasse_K"), QString("Am Weg 2"));
        QCOMPARE(app.Box("Ort_K"), QString("54321 Dorf"));
        // The CR LF stored in Bemerkungen shows as a single line break.
        QCOMPARE(app.Find<QPlainTextEdit>("Bemerkungen")->toPlainText(), QString("Zeile 1\nZeile 2"));
        QVERIFY(app.Find<QRadioButton>("optFrau")->isChecked());
        // Only the exact caption "Ja" ticks a box; "ja" appears as the caption but leaves the box
        // unticked, and each row's icon follows the tick, except row 5, which has no icon.
        const QStringList captions{"Ja", "Nein", "Ja", "ja", "Nein", "Ja", "Ja"};
        for (int row = 0; row < 7; ++row) {
            QCOMPARE(app.Status(row)->text(), captions[row]);
            QCOMPARE(app.Status(row)->isChecked(), captions[row] == "Ja");
            if (row != 5)
                QCOMPARE(app.Find<QLabel>(QString("imgStatus%1").arg(row))->isVisible(), captions[row] == "Ja");
        }
        QVERIFY(!app.window.findChild<QLabel*>("imgStatus5"));
        // KoV "K" checks the role toggle, sets its text to "Käufer" and switches the captions of
        // rows 2 and 3.
        QVERIFY(app.Button("tglRolle")->isChecked());
        QCOMPARE(app.Button("tglRolle")->text(), QString("Käufer"));
        QCOMPARE(app.Label("lblStatus2"), QString("Ware erhalten:"));
        QCOMPARE(app.Label("lblStatus3"), QString("Ware bezahlt:"));
        QVERIFY(app.Find<QLabel>("lblSofortkauf")->isVisible());
        // The panel's ShownId and the recordset's current id agree after a row click.
        QCOMPARE(app.window.Detail()->ShownId(), app.store.Recordset().CurrentId());
        // Showing stores nothing: the lower-case flag stays as it was.
        QCOMPARE(Column("4711", "bezahlt"), QString("ja"));
    }

    void nullTexts_showAsEmpty()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"Artikel", QVariant()}, {"EMail_K", QVariant()},
                                                  {"Bemerkungen", QVariant()}, {"erhalten", QVariant()}})});
        Running app;
        app.ClickRow(0);
        // NULL text columns show as empty, and a NULL status flag shows an empty caption with the
        // box unticked.
        QCOMPARE(app.Label("Artikel"), QString());
        QCOMPARE(app.Box("EMail_K"), QString());
        QCOMPARE(app.Find<QPlainTextEdit>("Bemerkungen")->toPlainText(), QString());
        QCOMPARE(app.Status(2)->text(), QString());
        QVERIFY(!app.Status(2)->isChecked());
    }

    void roleLabels_followEachShownRecord()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"KoV", "V"}}), Row("2", "m2", {{"KoV", "K"}}),
                                  Row("3", "m3", {{"KoV", "X"}})});
        Running app;
        // KoV "V" gives the other pair of captions and leaves the toggle unchecked with the text
        // "Verkäufer".
        app.ClickRow(0);
        QCOMPARE(app.Label("lblStatus2"), QString("Ware verschickt:"));
        QCOMPARE(app.Label("lblStatus3"), QString("Ware wurde bezahlt:"));
        QCOMPARE(app.Button("tglRolle")->text(), QString("Verkäufer"));
        app.ClickRow(1);
        QCOMPARE(app.Label("lblStatus2"), QString("Ware erhalten:"));
        QCOMPARE(app.Label("lblStatus3"), QString("Ware bezahlt:"));
        QCOMPARE(app.Button("tglRolle")->text(), QString("Käufer"));
        app.ClickRow(2); // another role value changes neither toggle nor labels, and stores nothing
        QCOMPARE(app.Label("lblStatus2"), QString("Ware erhalten:"));
        QVERIFY(app.Button("tglRolle")->isChecked());
        QCOMPARE(Column("3", "KoV"), QString("X"));
    }

    void arrows_wrap_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QStringList>("shown");
        // Starting on record 1 of three, forward steps give 2 and 3 and then wrap to 1; backward
        // steps wrap from 1 straight to 3. With a single record, both arrows stay on it.
        QTest::newRow("forward wraps to first") << 3 << 0 << "cmdNaechste" << QStringList{"2", "3", "1", "2"};
        QTest::newRow("back wraps to last") << 3 << 0 << "cmdVorige" << QStringList{"3", "2", "1", "3"};
        QTest::newRow("one record forward") << 1 << 0 << "cmdNaechste" << QStringList{"1", "1"};
        QTest::newRow("one record back") << 1 << 0 << "cmdVorige" << QStringList{"1", "1"};
    }
    void arrows_wrap()
    {
        QFETCH(int, records);
        QFETCH(int, start);
        QFETCH(QString, arrow);
        QFETCH(QStringList, shown);
        QList<QVariantMap> rows;
        for (int i = 1; i <= records; ++i)
            rows << Row(QString::number(i), QString("m%1").arg(i));
        fixtures::InsertAuctions(rows);
        Running app;
        app.ClickRow(start);
        for (const QString& expected : shown) {
            app.Click(arrow);
            QCOMPARE(app.Shown(), expected);
            // The grid's row marker follows the recordset.
            QCOMPARE(app.Grid()->currentIndex().row(), app.store.Recordset().Position());
        }
    }

    void arrows_inEmptyView_doNothing()
    {
        fixtures::InsertAuctions({Row("1", "m1")});
        Running app;
        app.ClickRow(0);
        // The erlauk view holds no records here, since none is marked done.
        app.Trigger("erlauk"); // no done record: an empty view
        app.Click("cmdNaechste");
        app.Click("cmdVorige");
        // In an empty view both arrows do nothing, and the panel keeps the record it showed.
        QCOMPARE(app.Shown(), QString("1"));
    }

    void keyboardShortcuts_step()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        Running app;
        // The shortcuts reach the window only once it is exposed and active.
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        app.window.activateWindow();
        app.ClickRow(0);
        // Ctrl+PageDown steps forward and Ctrl+PageUp steps back, like the two arrow buttons.
        QTest::keyClick(&app.window, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(app.Shown(), QString("2"));
        QTest::keyClick(&app.window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(app.Shown(), QString("1"));
    }

    void statusTick_storesAtOnce_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 7; ++row)
            QTest::newRow(kStatusColumns[row]) << row;
    }
    void statusTick_storesAtOnce()
    {
        QFETCH(int, row);
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        const QString column = kStatusColumns[row];
        Running app;
        app.ClickRow(0);
        // A click stores "Ja" at once, with no save button, and shows the row's icon; a second
        // click stores "Nein" and hides it again.
        app.Status(row)->click();
        QCOMPARE(Column("1", column), QString("Ja"));
        QCOMPARE(app.Status(row)->text(), QString("Ja"));
        auto* icon = app.window.findChild<QLabel*>(QString("imgStatus%1").arg(row));
        // Row 5 is the only status row without an icon.
        QCOMPARE(icon != nullptr, row != 5);
        if (icon)
            QVERIFY(icon->isVisible());
        app.Status(row)->click();
        QCOMPARE(Column("1", column), QString("Nein"));
        QCOMPARE(app.Status(row)->text(), QString("Nein"));
        if (icon)
            QVERIFY(!icon->isVisible());
        // Record 2 keeps "Nein", so only the shown record is written.
        QCOMPARE(Column("2", column), QString("Nein"));
    }

    void doneTick_keepsRowUntilReload()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        Running app;
        // In the view reached by uneauk, ticking row 5 stores "Ja", but the grid keeps both rows
        // until LoadView runs the query again and drops the done record.
        app.Trigger("uneauk");
        app.ClickRow(0);
        app.Status(5)->click();
        QCOMPARE(Column("1", "erledigt"), QString("Ja"));
        QCOMPARE(app.Grid()->model()->rowCount(), 2);
        app.store.LoadView();
        QCOMPARE(app.Grid()->model()->rowCount(), 1);
    }

    void lowerCaseJa_showsUntickedWithCaption_whateverWasShownBefore()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"bezahlt", "Ja"}}), Row("2", "m2", {{"bezahlt", "ja"}})});
        Running app;
        app.ClickRow(0);
        // Record 1 ticks the box first, so the next check proves that the tick state is set again
        // from each record's value and not left over from the record before.
        QVERIFY(app.Status(3)->isChecked());
        app.ClickRow(1);
        QCOMPARE(app.Status(3)->text(), QString("ja"));
        QVERIFY(!app.Status(3)->isChecked());
        QVERIFY(!app.Find<QLabel>("imgStatus3")->isVisible());
        // Showing a record never rewrites "ja" to "Ja".
        QCOMPARE(Column("2", "bezahlt"), QString("ja"));
        // Ticking it is a change: then it is stored.
        app.Status(3)->click();
        QCOMPARE(Column("2", "bezahlt"), QString("Ja"));
    }

    void roleToggle_storesAtOnce_labelsFollowOnNextShow()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"KoV", "V"}}), Row("2", "m2", {{"KoV", "V"}})});
        Running app;
        app.ClickRow(0);
        // The toggle stores "K" at once and changes its own text, but the lblStatus2/3 captions
        // keep the wording for "V" until the record is shown again.
        app.Click("tglRolle");
        QCOMPARE(Column("1", "KoV"), QString("K"));
        QCOMPARE(app.Button("tglRolle")->text(), QString("Käufer"));
        QCOMPARE(app.Label("lblStatus2"), QString("Ware verschickt:"));
        QCOMPARE(app.Label("lblStatus3"), QString("Ware wurde bezahlt:"));
        app.ClickRow(1);
        app.ClickRow(0);
        QCOMPARE(app.Label("lblStatus2"), QString("Ware erhalten:"));
        QCOMPARE(app.Label("lblStatus3"), QString("Ware bezahlt:"));
        app.Click("tglRolle");
        QCOMPARE(Column("1", "KoV"), QString("V"));
        QCOMPARE(app.Button("tglRolle")->text(), QString("Verkäufer"));
        // Only record 1 was written; record 2 keeps "V" throughout.
        QCOMPARE(Column("2", "KoV"), QString("V"));
    }

    void salutation_storesAtOnce_andUnknownKeepsOption()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"Anrede_K", "Herr"}}), Row("2", "m2", {{"Anrede_K", QVariant()}}),
                                  Row("3", "m3", {{"Anrede_K", "Dr."}})});
        Running app;
        app.ClickRow(0);
        QVERIFY(app.Find<QRadioButton>("optHerr")->isChecked());
        // Choosing an option stores its name in Anrede_K at once.
        app.Click("optFirma");
        QCOMPARE(Column("1", "Anrede_K"), QString("Firma"));
        // For a NULL or an unknown salutation the panel leaves the option from the record before
        // marked and stores nothing.
        app.ClickRow(1);
        QVERIFY(app.Find<QRadioButton>("optFirma")->isChecked());
        QCOMPARE(Column("2", "Anrede_K"), QString("<NULL>"));
        app.ClickRow(2);
        QVERIFY(app.Find<QRadioButton>("optFirma")->isChecked());
        QCOMPARE(Column("3", "Anrede_K"), QString("Dr."));
        // Choosing an option on the record with the unknown value replaces that value, and the
        // other records keep theirs.
        app.Click("optFrau");
        QCOMPARE(Column("3", "Anrede_K"), QString("Frau"));
        QCOMPARE(Column("1", "Anrede_K"), QString("Firma"));
    }

    void salutation_clickOnTheOptionStillShownStoresIt()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"Anrede_K", "Herr"}}), Row("2", "m2", {{"Anrede_K", QVariant()}})});
        Running app;
        app.ClickRow(0);
        app.ClickRow(1);
        // The record has no salutation; the option of the record before is still marked.
        QVERIFY(app.Find<QRadioButton>("optHerr")->isChecked());
        // Clicking the option that is already marked still stores it, and only for the shown
        // record.
        app.Click("optHerr");
        QCOMPARE(Column("2", "Anrede_K"), QString("Herr"));
        QCOMPARE(Column("1", "Anrede_K"), QString("Herr"));
        // The arrow keys choose too.
        auto* herr = app.Find<QRadioButton>("optHerr");
        // Focus and arrow keys need the window to be active first.
        app.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.window));
        herr->setFocus();
        // The Right arrow moves the mark to the next option, optFirma, and that choice is stored
        // like a click.
        QTest::keyClick(herr, Qt::Key_Right);
        QVERIFY(app.Find<QRadioButton>("optFirma")->isChecked());
        QCOMPARE(Column("2", "Anrede_K"), QString("Firma"));
    }

    void valueLabels_showTitlesAsPlainText()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"Artikel", "Kabel <b>5m</b> & Stecker"}})});
        Running app;
        app.ClickRow(0);
        // The value labels use plain-text format, so markup characters in a title appear
        // literally.
        for (const char* name : {"Artikelnummer", "Artikel", "Auktionsende"})
            QCOMPARE(app.Find<QLabel>(name)->textFormat(), Qt::PlainText);
        QCOMPARE(app.Label("Artikel"), QString("Kabel <b>5m</b> & Stecker"));
    }

    void save_storesTypedTextsInOneRecord()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"erhalten", "vielleicht"}, {"KoV", "K"}}), Row("2", "m2")});
        // The snapshot of row 2, compared after the save to show that only row 1 changed.
        const QString other = Dump().at(1);
        Running app;
        app.ClickRow(0);
        app.Type("Kaufpreis", "12,50");
        app.Type("Versandkosten", "1.234,56");
        app.Type("EMail_K", "neu@example.de");
        app.Type("Mitgliedsname_K", "neuer");
        app.Type("Name_K", " Hans  Huber ");
        app.Type("Strasse_K", "Gasse 3");
        app.Type("Ort_K", "99999 Ort");
        auto* remarks = app.Find<QPlainTextEdit>("Bemerkungen");
        remarks->clear();
        QTest::keyClicks(remarks, "eins");
        // The Return typed in the remarks box is stored as CR LF, as the check below shows.
        QTest::keyClick(remarks, Qt::Key_Return);
        QTest::keyClicks(remarks, "zwei");
        app.Click("cmdSpeichern");
        QCOMPARE(Column("1", "Kaufpreis"), QString("12,50"));
        QCOMPARE(Column("1", "Versandkosten"), QString("1.234,56"));
        QCOMPARE(Column("1", "EMail_K"), QString("neu@example.de"));
        QCOMPARE(Column("1", "Mitgliedsname_K"), QString("neuer"));
        QCOMPARE(Column("1", "Name_K"), QString(" Hans  Huber ")); // nothing trimmed
        QCOMPARE(Column("1", "Strasse_K"), QString("Gasse 3"));
        QCOMPARE(Column("1", "Ort_K"), QString("99999 Ort"));
        QCOMPARE(Column("1", "Bemerkungen"), QString("eins\r\nzwei"));
        // Columns the panel has no box for, such as KoV and Artikel, keep their values on save.
        QCOMPARE(Column("1", "KoV"), QString("K"));
        QCOMPARE(Column("1", "Artikel"), QString("Titel 1"));
        // The flags are rewritten from the tick states.
        QCOMPARE(Column("1", "erhalten"), QString("Nein"));
        QCOMPARE(app.Status(2)->text(), QString("Nein"));
        QCOMPARE(Dump().at(1), other);
        // A successful save reports in the status bar and shows no message box.
        QCOMPARE(app.StatusBar(), QString("Die Auktion wurde gespeichert."));
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void save_emptyRemarksStoreEmptyText()
    {
        fixtures::InsertAuctions({Row("1", "m1")});
        Running app;
        app.ClickRow(0);
        app.Find<QPlainTextEdit>("Bemerkungen")->clear();
        app.Click("cmdSpeichern");
        // Cleared remarks are stored as empty text.
        QCOMPARE(Column("1", "Bemerkungen"), QString());
    }

    void save_checksAmounts_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("badField"); // empty: stored
        // In these rows a comma decimal, a whole number and point-grouped thousands pass; a point
        // as decimal, letters, a currency word, empty text and two commas fail. The caption of the
        // failing field is quoted in the message.
        QTest::newRow("whole number") << "4" << "0,5" << "";
        QTest::newRow("thousands") << "1.234,56" << "0,00" << "";
        QTest::newRow("letters") << "zwoelf" << "4,00" << "Kaufpreis:";
        QTest::newRow("point as decimal") << "12.5" << "4,00" << "Kaufpreis:";
        QTest::newRow("empty price") << "" << "4,00" << "Kaufpreis:";
        QTest::newRow("currency word") << "EUR 3,00" << "4,00" << "Kaufpreis:";
        QTest::newRow("shipping") << "12,50" << "4,oo" << "Versandkosten:";
        QTest::newRow("two commas") << "1,2,3" << "4" << "Kaufpreis:";
    }
    void save_checksAmounts()
    {
        QFETCH(QString, price);
        QFETCH(QString, shipping);
        QFETCH(QString, badField);
        fixtures::InsertAuctions({Row("1", "m1")});
        const QStringList before = Dump();
        Running app;
        app.ClickRow(0);
        app.Type("EMail_K", "neu@example.de");
        app.Type("Kaufpreis", price);
        app.Type("Versandkosten", shipping);
        app.Click("cmdSpeichern");
        if (badField.isEmpty()) {
            QVERIFY(desktop_.messages.shown.isEmpty());
            QCOMPARE(Column("1", "Kaufpreis"), price);
            QCOMPARE(Column("1", "Versandkosten"), shipping);
            QCOMPARE(Column("1", "EMail_K"), QString("neu@example.de"));
            return;
        }
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QVERIFY2(desktop_.messages.shown.first().text.contains("\"" + badField + "\""),
                 qPrintable(desktop_.messages.shown.first().text));
        // A rejected amount writes nothing at all, not even the valid e-mail typed along with it.
        QCOMPARE(Dump(), before);
        const QString box = badField == "Kaufpreis:" ? "Kaufpreis" : "Versandkosten";
        // Focus moves to the box whose amount failed.
        QCOMPARE(app.window.focusWidget(), app.Find<QWidget>(box));
    }

    void clickingAnotherRow_discardsTypedText()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        const QStringList before = Dump();
        Running app;
        app.ClickRow(0);
        app.Type("EMail_K", "tipp@example.de");
        app.Type("Kaufpreis", "99,00");
        // Showing another row drops the unsaved typing, and showing record 1 again reloads its
        // stored values.
        app.ClickRow(1);
        app.ClickRow(0);
        QCOMPARE(app.Box("EMail_K"), QString("partner@example.de"));
        QCOMPARE(app.Box("Kaufpreis"), QString("10,00"));
        QCOMPARE(Dump(), before);
    }

    void nothingShown_storesNothing()
    {
        fixtures::InsertAuctions({Row("1", "m1")});
        const QStringList before = Dump();
        Running app; // the recordset stands on the first row, the panel shows nothing yet
        // With nothing shown, a tick springs back and the status bar says nothing was stored.
        app.Status(0)->click();
        QVERIFY(!app.Status(0)->isChecked());
        QCOMPARE(app.StatusBar(), QString("Es wird keine Auktion angezeigt. Es wurde nichts gespeichert."));
        // The toggle, an option and the save button likewise write nothing and show no message
        // while no record is shown.
        app.Click("tglRolle");
        QVERIFY(!app.Button("tglRolle")->isChecked());
        QCOMPARE(app.Button("tglRolle")->text(), QString("Verkäufer"));
        app.Click("optFirma");
        QVERIFY(!app.Find<QRadioButton>("optFirma")->isChecked());
        app.Click("cmdSpeichern");
        QCOMPARE(Dump(), before);
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void viewChange_writesStillGoToTheShownRecord()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"KoV", "K"}}), Row("2", "m2", {{"KoV", "V"}})});
        Running app;
        app.ClickRow(0); // record 1, a purchase
        // The panel still shows record 1, and every write below targets record 1, not the
        // recordset's current record 2.
        app.Trigger("verauk"); // the seller view: the recordset now stands on record 2
        QCOMPARE(app.store.Recordset().Field(ColArtikelnummer).toString(), QString("2"));
        const QString otherBefore = Dump().at(1);
        app.Type("Kaufpreis", "77,00");
        app.Click("cmdSpeichern");
        app.Status(1)->click();
        QCOMPARE(Column("1", "Kaufpreis"), QString("77,00"));
        QCOMPARE(Column("1", "Antwort bekommen"), QString("Ja"));
        QCOMPARE(Dump().at(1), otherBefore);
        // Command3 also opens the item page of the shown record 1, not of the recordset's record.
        app.Click("Command3");
        QCOMPARE(desktop_.opener.opened.last().toString(),
                 QString("https://www.ebay.de/aw-cgi/eBayISAPI.dll?ViewItem&item=1"));
    }

    void mailCode_canShowTheRecordAgain()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        Running app;
        app.ClickRow(0);
        // ShowCurrentRecord shows whatever the recordset stands on, here record 2 after MoveTo(1).
        app.store.Recordset().MoveTo(1);
        app.window.Detail()->ShowCurrentRecord();
        QCOMPARE(app.Shown(), QString("2"));
    }

    void mailWindow_takesWhatThePanelShows_unsavedEditsIncluded()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"KoV", "V"}})});
        Running app;
        app.ClickRow(0);
        app.Type("Name_K", "Getippter Name");
        app.Type("EMail_K", "getippt@example.de");
        // The mail window takes its values from the panel's boxes, unsaved typing included, while
        // the database keeps the name stored before.
        app.Click("cmdGavelbookclient");
        auto* mail = app.window.findChild<QWidget*>("email");
        QVERIFY(mail);
        const QString body = mail->findChild<QPlainTextEdit*>("mailText")->toPlainText();
        QVERIFY2(body.contains("Getippter Name"), qPrintable(body));
        QVERIFY(body.contains("Titel 1"));
        QCOMPARE(Column("1", "Name_K"), QString("Peter Partner"));
        mail->close();
    }

    void contactedMarkByMail_showsAtOnce_andSaveKeepsIt()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        Running app;
        app.ClickRow(0);
        app.Type("EMail_K", "getippt@example.de");
        // What a sent mail does to the record the recordset stands on.
        AuctionRecordset& rs = app.store.Recordset();
        rs.SetField(ColKontaktiert, "Ja");
        QVERIFY(rs.Update());
        // An Update on the shown record refreshes the tick at once, but the typed e-mail stays in
        // its box.
        QVERIFY(app.Status(0)->isChecked());
        QCOMPARE(app.Status(0)->text(), QString("Ja"));
        QCOMPARE(app.Box("EMail_K"), QString("getippt@example.de")); // typed text stays
        // The later save writes the typed e-mail and keeps the tick that Update stored.
        app.Click("cmdSpeichern");
        QCOMPARE(Column("1", "kontaktiert"), QString("Ja"));
        QCOMPARE(Column("1", "EMail_K"), QString("getippt@example.de"));
        // A change of another record leaves the panel alone.
        rs.MoveTo(1);
        rs.SetField(ColBezahlt, "Ja");
        QVERIFY(rs.Update());
        QVERIFY(!app.Status(3)->isChecked());
    }

    void deleteSelected_askedNo_changesNothing()
    {
        // With an empty title, the question shows two blanks where the title would go.
        fixtures::InsertAuctions({Row("1", "m1", {{"Artikel", ""}}), Row("2", "m2")});
        const QStringList before = Dump();
        Running app;
        app.ClickRow(0);
        desktop_.messages.answers.enqueue(false);
        app.Click("cmdAuswahlLoeschen");
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QVERIFY(desktop_.messages.shown.first().question);
        // The deletion question is a yes/no question with an empty title.
        QCOMPARE(desktop_.messages.shown.first().title, QString());
        QCOMPARE(desktop_.messages.shown.first().text, QString("Wollen Sie die Auktion  wirklich löschen ?"));
        QCOMPARE(Dump(), before);
        QCOMPARE(app.Shown(), QString("1"));
    }

    void deleteSelected_clearsTextsAndNothingWritesToTheDeletedRecord()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2", {{"erhalten", "Ja"}, {"Sofortkauf", true}}),
                                  Row("3", "m3")});
        Running app;
        app.ClickRow(1);
        desktop_.messages.answers.enqueue(true);
        app.Click("cmdAuswahlLoeschen");
        QCOMPARE(desktop_.messages.shown.first().text, QString("Wollen Sie die Auktion Titel 2 wirklich löschen ?"));
        QCOMPARE(Column("2", "ID"), QString("<no row>"));
        // The count label and the grid drop to two rows; text labels and boxes are reset to their
        // placeholders while the tick boxes keep their state.
        QCOMPARE(app.Count(), QString("2"));
        QCOMPARE(app.Grid()->model()->rowCount(), 2);
        for (const char* label : {"Artikelnummer", "Artikel", "Auktionsende"})
            QCOMPARE(app.Label(label), QString("-"));
        for (const char* box : {"Kaufpreis", "Versandkosten", "Mitgliedsname_K", "EMail_K", "Name_K",
                                "Strasse_K", "Ort_K"})
            QCOMPARE(app.Box(box), QString());
        QVERIFY(!app.Find<QLabel>("lblSofortkauf")->isVisible());
        QVERIFY(app.Status(2)->isChecked()); // the flags keep what they showed
        // The grid moved its marker away from the vanishing row; the recordset stayed on its place.
        QVERIFY(!app.store.Recordset().HasCurrent());
        QCOMPARE(app.store.Recordset().Position(), 1);

        // After the deletion every write path is refused: a tick springs back with a status-bar
        // note, and the toggle, an option and save write nothing. The message count stays at the
        // one question.
        const QStringList before = Dump();
        app.Status(0)->click();
        QVERIFY(!app.Status(0)->isChecked());
        QCOMPARE(app.StatusBar(), QString("Die angezeigte Auktion wurde gelöscht. Es wurde nichts gespeichert."));
        app.Click("tglRolle");
        app.Click("optHerr");
        app.Type("Kaufpreis", "5,00");
        app.Click("cmdSpeichern");
        QCOMPARE(Dump(), before);
        QCOMPARE(desktop_.messages.shown.size(), 1);

        // Stepping on from the place of the deleted record shows the one that followed it.
        app.Click("cmdNaechste");
        QCOMPARE(app.Shown(), QString("3"));
    }

    void deleteSelected_gridMarksNoRow_andAClickShowsAnyRow()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2"), Row("3", "m3")});
        Running app;
        app.ClickRow(1);
        desktop_.messages.answers.enqueue(true);
        app.Click("cmdAuswahlLoeschen");
        // After a deletion the grid marks no row, so clicking any row, even one that is not next
        // to the deleted one, shows it and ties panel and recordset together again.
        QVERIFY(!app.Grid()->currentIndex().isValid());
        QVERIFY(!app.Grid()->selectionModel()->hasSelection());
        app.ClickRow(0);
        QCOMPARE(app.Shown(), QString("1"));
        QCOMPARE(app.window.Detail()->ShownId(), app.store.Recordset().CurrentId());
    }

    void deleteSelected_emptyView_asksNothing()
    {
        Running app;
        // With no rows, both delete buttons return without asking anything.
        app.Click("cmdAuswahlLoeschen");
        app.Click("cmdErledigteLoeschen");
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void deleteDone_inSearch_deletesOnlyDoneResults()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"Artikel", "Uhr A"}, {"erledigt", "Ja"}}),
                                  Row("2", "m2", {{"Artikel", "Uhr B"}, {"erledigt", "Nein"}}),
                                  Row("3", "m3", {{"Artikel", "Uhr C"}, {"erledigt", "ja"}}),
                                  Row("4", "m4", {{"Artikel", "Lampe"}, {"erledigt", "Ja"}}),
                                  Row("5", "m5", {{"Artikel", "Uhr D"}, {"erledigt", "Ja"}})});
        Running app;
        app.ClickRow(0); // shows record 1, which is about to go
        // The search for "uhr" finds the four rows titled "Uhr", so the search ignores case;
        // "Lampe" is left out.
        app.Trigger("susti");
        QTest::keyClicks(app.Find<QLineEdit>("searchBox"), "uhr");
        QTest::keyClick(app.Find<QLineEdit>("searchBox"), Qt::Key_Return);
        QCOMPARE(app.Count(), QString("4"));
        desktop_.messages.answers.enqueue(true);
        app.Click("cmdErledigteLoeschen");
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().text,
                 QString("Sollen die erledigten Auktionen wirklich gelöscht werden ?"));
        // Only done results whose flag reads exactly "Ja" go, records 1 and 5; record 3 ("ja") and
        // record 4 (outside the search) stay.
        QCOMPARE(fixtures::Query("SELECT Artikelnummer FROM Einkauf ORDER BY ID"), (QStringList{"2", "3", "4"}));
        QCOMPARE(app.Count(), QString("2")); // the view was loaded again
        QCOMPARE(app.Grid()->model()->rowCount(), 2);
        // The panel is not cleared, but it cannot write to the record that went.
        QCOMPARE(app.Shown(), QString("1"));
        const QStringList before = Dump();
        // Saving and ticking after the pass write nothing, because the shown record 1 no longer
        // exists.
        app.Click("cmdSpeichern");
        app.Status(4)->click();
        QCOMPARE(Dump(), before);
        QCOMPARE(app.StatusBar(), QString("Die angezeigte Auktion wurde gelöscht. Es wurde nichts gespeichert."));
    }

    void deleteDone_answerNo_or_openView_deletesNothing()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"erledigt", "Ja"}}), Row("2", "m2")});
        const QStringList before = Dump();
        Running app;
        desktop_.messages.answers.enqueue(false);
        // Answering no deletes nothing.
        app.Click("cmdErledigteLoeschen");
        QCOMPARE(Dump(), before);
        app.Trigger("uneauk");
        desktop_.messages.answers.enqueue(true);
        // In the uneauk view the button still asks, but deletes nothing even when the answer is
        // yes, and the view keeps its one row.
        app.Click("cmdErledigteLoeschen");
        QCOMPARE(desktop_.messages.shown.size(), 2);
        QCOMPARE(Dump(), before);
        QCOMPARE(app.Count(), QString("1"));
    }

    void refusedWrites_areReported_andChangeNothing()
    {
        fixtures::InsertAuctions({Row("1", "m1", {{"erledigt", "Ja"}}), Row("2", "m2", {{"erledigt", "Ja"}})});
        // The triggers make every update fail and the deletion of record 2 fail, so each write
        // path meets a database error.
        fixtures::Query("CREATE TRIGGER noUpdate BEFORE UPDATE ON Einkauf BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        fixtures::Query("CREATE TRIGGER noDelete BEFORE DELETE ON Einkauf WHEN old.Artikelnummer='2' "
                        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
        const QStringList before = Dump();
        Running app;
        app.ClickRow(1);
        // A refused tick springs back, and its message joins a fixed first line to the database's
        // error text after a CR LF.
        app.Status(0)->click();
        QVERIFY(!app.Status(0)->isChecked());
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QVERIFY(desktop_.messages.shown.last().text.startsWith("Die Änderung konnte nicht gespeichert werden.\r\n"));
        QVERIFY(desktop_.messages.shown.last().text.contains("gesperrt"));
        // A refused save adds a second message and changes no row.
        app.Click("cmdSpeichern");
        QCOMPARE(desktop_.messages.shown.size(), 2);
        QCOMPARE(Dump(), before);

        desktop_.messages.answers.enqueue(true);
        app.Click("cmdAuswahlLoeschen");
        QVERIFY(desktop_.messages.shown.last().text.startsWith("Die Auktion konnte nicht gelöscht werden.\r\n"));
        QCOMPARE(app.Shown(), QString("2")); // not cleared: nothing was deleted

        // The pass stops at the refused record; the one deleted before it stays deleted.
        desktop_.messages.answers.enqueue(true);
        app.Click("cmdErledigteLoeschen");
        QVERIFY(desktop_.messages.shown.last().text.startsWith("Die Auktion konnte nicht gelöscht werden.\r\n"));
        QCOMPARE(fixtures::Query("SELECT Artikelnummer FROM Einkauf"), QStringList{"2"});
        // The view is loaded again even after the failure, so the count shows the one remaining
        // row.
        QCOMPARE(app.Count(), QString("1"));
    }

    void onlineAnsehen_opensItemPage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("url");
        const QString path = "/aw-cgi/eBayISAPI.dll?ViewItem&item=";
        // Before any record is shown, the item number in the URL is "-". A configured host
        // replaces the default one, with or without a scheme and a trailing slash.
        QTest::newRow("before any record") << "" << "123" << false << "https://www.ebay.de" + path + "-";
        QTest::newRow("shown record") << "" << "250123456789" << true << "https://www.ebay.de" + path + "250123456789";
        QTest::newRow("host setting") << "cgi.ebay.at" << "42" << true << "https://cgi.ebay.at" + path + "42";
        QTest::newRow("host setting with scheme") << "https://cgi.ebay.ch/" << "42" << true
                                                  << "https://cgi.ebay.ch" + path + "42";
        // The number is percent-encoded as a single query value, so "&", "=", "#" and the space
        // cannot add parameters or a fragment.
        QTest::newRow("stray characters stay in the value")
            << "" << "12&x=1#a b" << true << "https://www.ebay.de" + path + "12%26x%3D1%23a%20b";
    }
    void onlineAnsehen_opensItemPage()
    {
        QFETCH(QString, host);
        QFETCH(QString, number);
        QFETCH(bool, show);
        QFETCH(QString, url);
        if (!host.isEmpty())
            appconfig::SetValue("web/itemHost", host);
        fixtures::InsertAuctions({Row(number, "m1")});
        Running app;
        if (show)
            app.ClickRow(0);
        app.Click("Command3");
        QCOMPARE(desktop_.opener.opened.size(), 1);
        // The FullyEncoded form makes the comparison see the percent-escapes exactly as they will
        // be sent.
        QCOMPARE(desktop_.opener.opened.first().toString(QUrl::FullyEncoded), url);
        QVERIFY(desktop_.opener.opened.first().isValid());
    }

    void onlineAnsehen_afterDelete_opensDash()
    {
        fixtures::InsertAuctions({Row("5", "m1")});
        Running app;
        app.ClickRow(0);
        desktop_.messages.answers.enqueue(true);
        app.Click("cmdAuswahlLoeschen");
        app.Click("Command3");
        // After the shown record is deleted, the number in the URL falls back to "-".
        QVERIFY(desktop_.opener.opened.first().toString().endsWith("item=-"));
    }

    void websitesMenu_opensConfiguredPages()
    {
        appconfig::SetValue("web/postStart", "https://post.example/");
        Running app;
        // Each website action is enabled and opens its page in turn: two fixed addresses and the
        // web/postStart setting.
        for (const char* name : {"mnuWebOver", "mnuWEBEB", "mnuPost"}) {
            QVERIFY(app.window.findChild<QAction*>(name)->isEnabled());
            app.Trigger(name);
        }
        QCOMPARE(desktop_.opener.opened,
                 (QList<QUrl>{QUrl("https://gavelbook.de/"), QUrl("https://www.ebay.de/"), QUrl("https://post.example/")}));
    }

    void panelButtons_mailEnabledLaterOnesDisabled()
    {
        Running app;
        for (const char* name : {"cmdGavelbookclient", "cmdStandardclient"}) {
            // The two mail buttons are enabled and the two later buttons are disabled; all four
            // sit in DetailArea.
            auto* button = app.window.DetailArea()->findChild<QPushButton*>(name);
            QVERIFY2(button, name);
            QVERIFY(button->isEnabled());
        }
        for (const char* name : {"cmdBewerten", "CommandButton8"}) {
            auto* button = app.window.DetailArea()->findChild<QPushButton*>(name);
            QVERIFY2(button, name);
            QVERIFY(!button->isEnabled());
        }
        // The tooltips are compared verbatim, the trailing blank included.
        QCOMPARE(app.Button("Command3")->toolTip(), QString("Öffnet die Auktion in Ebay "));
        QCOMPARE(app.Button("cmdSpeichern")->toolTip(),
                 QString("Speichert die geänderten Daten der Gruppen \"Persönliche Daten von...\" und \"Auktionsdaten\""));
    }

    void tableOnly_coversPanel_whichIsStillFilled()
    {
        fixtures::InsertAuctions({Row("1", "m1"), Row("2", "m2")});
        Running app;
        app.Trigger("mnuTabelle");
        QVERIFY(!app.window.Detail()->isVisible());
        // While only the table is shown, clicking a row still fills the hidden panel, so switching
        // back shows record 2 at once.
        app.ClickRow(1);
        QCOMPARE(app.Shown(), QString("2"));
        app.Trigger("mnuEinzelheiten");
        QVERIFY(app.window.Detail()->isVisible());
        QCOMPARE(app.Shown(), QString("2"));
    }

    // Writes the picture for the README when GAVELBOOK_SCREENSHOT names a file.
    void screenshot_whenAsked()
    {
        // Skipped unless the variable names a target file.
        const QString target = qEnvironmentVariable("GAVELBOOK_SCREENSHOT");
        if (target.isEmpty())
            QSKIP("GAVELBOOK_SCREENSHOT not set");
        fixtures::InsertAuctions(
            {Row("250123456789", "anna_sammelt",
                 {{"Artikel", "Taschenuhr Silber 1920"}, {"Auktionsende", "03.05.2026 20:15:00 MESZ"},
                  {"Kaufpreis", "48,50"}, {"Versandkosten", "4,90"}, {"Anrede_K", "Frau"},
                  {"EMail_K", "anna@example.de"}, {"Name_K", "Anna Berger"}, {"Strasse_K", "Lindenweg 4"},
                  {"Ort_K", "79098 Freiburg"}, {"kontaktiert", "Ja"}, {"Antwort bekommen", "Ja"}, {"bezahlt", "Ja"},
                  {"KoV", "V"}, {"Sofortkauf", true}, {"Bemerkungen", "Versand versichert."}}),
             Row("250987654321", "buecherwurm",
                 {{"Artikel", "Kochbuch 1950"}, {"Auktionsende", "28.04.2026 18:02:11 MESZ"}, {"KoV", "K"}}),
             Row("250555000111", "modellbahn_max",
                 {{"Artikel", "Märklin Lok BR 01"}, {"Auktionsende", "01.05.2026 21:40:00 MESZ"}})});
        Running app;
        // The window is given a fixed size and exposed before grabbing, so the picture shows the
        // panel laid out with record 1 selected.
        app.window.resize(960, 760);
        QVERIFY(QTest::qWaitForWindowExposed(&app.window));
        app.ClickRow(0);
        QVERIFY(app.window.grab().save(target));
    }
};

QTEST_MAIN(DetailPanelTest)
#include "tst_detailpanel.moc"
