/*
 * Table-driven checks of notification::Parse, which reads an auction notification text into
 * CaptureSlots using a keyword list and the user's own SenderSettings. Every rules_data row runs
 * through Parse with the local keyword list and Own(), and rules() compares all slots flattened by
 * Fields(), so any slot a row does not name must stay empty. Further tests cover Parse's two
 * optional callbacks, one asked with the item number and able to stop parsing and one run per
 * matched line, and the helpers Normalise and TrimBlanks.
 */
#include "notificationparser.h"

#include <QtTest>

using notification::Parse;

namespace {
// A small keyword list of our own: the parser's behaviour must not depend on the delivered one.
QVector<KeywordRow> Keywords()
{
    return {{"Name", 0},         {"mailto:", 99},    {"Standardversand", 99}, {"Artikelnummer:", 1},
            {"Artikel:", 2},     {"Auktionsende:", 3}, {"Preis:", 4},         {"Versand:", 5},
            {"Verkäufer:", 6},   {"Mitglied:", 6},   {"Käufer:", 7},          {"E-Mail:", 7},
            {"Name:", 10},       {"Straße:", 11},    {"Ort:", 12},            {"Anzahl:", 0}};
}

// Values the own-value rows compare against: a value equal to one of these goes to the own slots
// or is dropped, and the match is exact, so "Sammler_Ole" still counts as a partner.
SenderSettings Own()
{
    SenderSettings own;
    own.ownEmail = "ole@sammler.de";
    own.ebayName = "sammler_ole";
    own.ownName = "Ole Sammler";
    own.ownStreet = "Gartenweg 3";
    own.ownTown = "Hamburg";
    return own;
}

// Flattens every slot under a short key so rules() can also check the slots a row leaves out;
// buyItNow becomes "1" or "0" so it compares as text like the rest.
QMap<QString, QString> Fields(const CaptureSlots& s)
{
    return {{"item", s.itemNumber},       {"title", s.title},       {"end", s.auctionEnd},
            {"price", s.price},           {"shipping", s.shipping}, {"ownMember", s.ownMemberName},
            {"ownAddress", s.ownAddress}, {"member", s.memberName}, {"email", s.email},
            {"name", s.name},             {"street", s.street},     {"town", s.town},
            {"buyItNow", s.buyItNow ? "1" : "0"}};
}

using Expect = QMap<QString, QString>;
} // namespace
Q_DECLARE_METATYPE(Expect)

class ParserTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expect>("expected"); // every slot not named must stay empty (buyItNow "0")

        // end of auction
        QTest::newRow("date with MESZ") << "Sie haben am 14.07.05 20:15:32 MESZ verkauft" << Expect{{"end", "14.07.05 20:15:32 MESZ"}};
        QTest::newRow("date with MEZ") << "Hallo, Sie haben am 01.02.06 08:00:00 MEZ gekauft" << Expect{{"end", "01.02.06 08:00:00 MEZ"}};
        // Without MESZ or MEZ the end slot keeps everything after "Sie haben am " to the line end;
        // with a zone after the phrase the value stops there, so "verkauft" and "gekauft" above
        // are dropped.
        QTest::newRow("date without time zone keeps the rest") << "Sie haben am 01.02.06 gekauft" << Expect{{"end", "01.02.06 gekauft"}};
        QTest::newRow("time zone only before the phrase") << "MEZ. Sie haben am 01.02.06 um 8" << Expect{{"end", "01.02.06 um 8"}};
        // item line
        QTest::newRow("item rule") << "Lok BR 01 H0 - Artikelnummer 4512345678" << Expect{{"title", "Lok BR 01 H0"}, {"item", "4512345678"}};
        // The " - Artikelnummer" rule splits at the dash and takes the item verbatim, colon
        // included, while the bare "Artikelnummer:" line further down goes through the keyword
        // list and loses its colon.
        QTest::newRow("item rule keeps a colon") << "Lok - Artikelnummer: 45" << Expect{{"title", "Lok"}, {"item", ": 45"}};
        // e-mail line
        QTest::newRow("e-mail .de") << "Sie können ihn auch direkt per E-Mail an hans@web.de erreichen." << Expect{{"email", "hans@web.de"}};
        QTest::newRow("e-mail at the end of a sentence") << "auch direkt per E-Mail an hans@web.de." << Expect{{"email", "hans@web.de"}};
        // The address ends at a known ending such as .de, so a full stop right after it is not
        // taken, and ".de" inside "antik.delux" does not cut it short.
        QTest::newRow("e-mail before a sentence's full stop and more") << "auch direkt per E-Mail an hans@web.de. Danke" << Expect{{"email", "hans@web.de"}};
        QTest::newRow("e-mail .com with .de inside") << "auch direkt per E-Mail an antik.delux@sammler.com erreichen" << Expect{{"email", "antik.delux@sammler.com"}};
        QTest::newRow("e-mail at the end of the line") << "auch direkt per E-Mail an a.b@c-d.info" << Expect{{"email", "a.b@c-d.info"}};
        QTest::newRow("e-mail before a comma") << "auch direkt per E-Mail an hans@web.de, bitte" << Expect{{"email", "hans@web.de"}};
        QTest::newRow("e-mail without known ending takes the word") << "auch direkt per E-Mail an hans@example.fr erreichen" << Expect{{"email", "hans@example.fr"}};
        // A line holding the e-mail phrase is used for the address only; its "Name:" fills
        // nothing.
        QTest::newRow("e-mail line takes no keyword") << "Name: x auch direkt per E-Mail an a@b.de" << Expect{{"email", "a@b.de"}};
        // keywords
        QTest::newRow("price without EUR") << "Preis: EUR 12,50" << Expect{{"price", "12,50"}};
        // An empty value, also one left empty once "EUR" is stripped, is stored as "-----".
        QTest::newRow("empty value") << "Preis:" << Expect{{"price", "-----"}};
        QTest::newRow("EUR only") << "Preis: EUR" << Expect{{"price", "-----"}};
        // Only the label before the first colon is looked up: "Anzahl:" takes the line, "Preis:"
        // later on it is never seen, and no compared slot is filled.
        QTest::newRow("first colon closes the keyword") << "Anzahl: 1 Preis: 5,00" << Expect{};
        QTest::newRow("delete entry between label and value") << "Versand: Standardversand EUR 4,90" << Expect{{"shipping", "4,90"}};
        // A label alone on its line, even with a trailing blank, takes the whole next line as its
        // value.
        QTest::newRow("label line, value on the next") << "Name:\nHans Meier" << Expect{{"name", "Hans Meier"}};
        QTest::newRow("label with trailing blank") << "Straße: \nHauptstr. 1" << Expect{{"street", "Hauptstr. 1"}};
        // The continuation covers one line only; the line after it is matched again from scratch.
        QTest::newRow("continuation ends with the match") << "Name:\nHans Meier\nArtikel: Uhr" << Expect{{"name", "Hans Meier"}, {"title", "Uhr"}};
        // Quote marks are removed before matching, so "> Name:" works as a label and the bare ">"
        // line becomes empty.
        QTest::newRow("quoted reply") << ">>>\n> Name:\n> Hans\n>\n> Preis: 3,00" << Expect{{"name", "Hans"}, {"price", "3,00"}};
        QTest::newRow("Artikelnummer keyword") << "Artikelnummer: 777" << Expect{{"item", "777"}};
        // own values
        QTest::newRow("own member name") << "Verkäufer: sammler_ole" << Expect{{"ownMember", "sammler_ole"}};
        QTest::newRow("partner member name") << "Mitglied: hans123" << Expect{{"member", "hans123"}};
        QTest::newRow("own member name is case-sensitive") << "Mitglied: Sammler_Ole" << Expect{{"member", "Sammler_Ole"}};
        QTest::newRow("own address") << "E-Mail: ole@sammler.de" << Expect{{"ownAddress", "ole@sammler.de"}};
        QTest::newRow("partner address") << "E-Mail: hans@web.de" << Expect{{"email", "hans@web.de"}};
        QTest::newRow("own name dropped") << "Name: Ole Sammler\nStraße: Gartenweg 3\nOrt: Hamburg" << Expect{};
        QTest::newRow("partner address lines") << "Name: Eva\nStraße: Weg 1\nOrt: Bonn" << Expect{{"name", "Eva"}, {"street", "Weg 1"}, {"town", "Bonn"}};
        // buyer and seller lines
        QTest::newRow("buyer line") << "Käufer: hans123: hans@web.de" << Expect{{"member", "hans123"}, {"email", "hans@web.de"}};
        QTest::newRow("buyer line loses blanks and mailto") << "Käufer: hans123: mailto: hans @web.de" << Expect{{"member", "hans123"}, {"email", "hans@web.de"}};
        // Without a second colon the whole value is the member and the address gets the empty mark
        // "-----".
        QTest::newRow("buyer line without second colon") << "Käufer: hans123" << Expect{{"member", "hans123"}, {"email", "-----"}};
        QTest::newRow("seller line") << "Verkäufer: zinnfan_77" << Expect{{"member", "zinnfan_77"}};
        // town and postcode
        QTest::newRow("town keeps ort inside a word") << "Ort: Dortmund" << Expect{{"town", "Dortmund"}};
        // "City:" is not in the keyword list, so this row checks a label the parser knows on its
        // own.
        QTest::newRow("City label") << "City: Berlin" << Expect{{"town", "Berlin"}};
        // After a label-only line, a PLZ or Postleitzahl line is held and put before the next line
        // with three blanks: "10115" + "   " + "Berlin".
        QTest::newRow("postcode carried after a label line") << "Ort:\nPLZ: 10115\nBerlin" << Expect{{"town", "10115   Berlin"}};
        QTest::newRow("Postleitzahl carried") << "Ort:\nPostleitzahl: 10115\nBerlin" << Expect{{"town", "10115   Berlin"}};
        QTest::newRow("postcode lost without continuation") << "PLZ: 10115\nOrt: Berlin" << Expect{{"town", "Berlin"}};
        // buy-it-now
        QTest::newRow("Sofort-Kaufen") << "Artikel über Sofort-Kaufen gekauft\nPreis: 1,00" << Expect{{"buyItNow", "1"}, {"price", "1,00"}};
        QTest::newRow("Sofortkauf") << "Ihr Sofortkauf" << Expect{{"buyItNow", "1"}};
        QTest::newRow("sofort lower case is no buy-it-now") << "sofortkauf" << Expect{};
        // line ends
        QTest::newRow("CR line ends") << "Preis: 1,00\rVersand: 2,00" << Expect{{"price", "1,00"}, {"shipping", "2,00"}};
        QTest::newRow("LF line ends") << "Preis: 1,00\nVersand: 2,00" << Expect{{"price", "1,00"}, {"shipping", "2,00"}};
        // Line ends are normalised first, so a lone CR, a lone LF, CR LF and LF CR all end a line.
        QTest::newRow("CR LF and mixed") << "Preis: 1,00\r\nVersand: 2,00\n\rArtikel: Uhr" << Expect{{"price", "1,00"}, {"shipping", "2,00"}, {"title", "Uhr"}};
        QTest::newRow("tabs and backspaces removed") << "Pre\tis:\b 3,00" << Expect{{"price", "3,00"}};
        QTest::newRow("nothing recognised") << "Hallo Welt\n \n" << Expect{};
        QTest::newRow("empty text") << "" << Expect{};
    }
    // No callbacks are passed, so aborted must stay false, and each slot must equal the row's
    // value or its default of "" ("0" for buyItNow).
    void rules()
    {
        QFETCH(QString, text);
        QFETCH(Expect, expected);
        const notification::ParseResult r = Parse(text, Keywords(), Own());
        QVERIFY(!r.aborted);
        const QMap<QString, QString> got = Fields(r.captured);
        for (auto it = got.constBegin(); it != got.constEnd(); ++it) {
            const QString want = expected.value(it.key(), it.key() == "buyItNow" ? "0" : "");
            if (it.value() != want)
                QFAIL(qPrintable(QString("%1: got \"%2\", expected \"%3\"").arg(it.key(), it.value(), want)));
        }
    }

    void duplicateCheck_getsTheItemNumberAndStops_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::newRow("go on") << false;
        QTest::newRow("refused") << true;
    }
    // Only the keyword line calls the check, with "4512" rather than the item rule's "5"; when the
    // check returns true, aborted is set and the price line after it stays unread.
    void duplicateCheck_getsTheItemNumberAndStops()
    {
        QFETCH(bool, abort);
        QStringList asked;
        auto check = [&](const QString& item) {
            asked << item;
            return abort;
        };
        const QString text = "Uhr - Artikelnummer 5\nArtikelnummer: 4512\nPreis: 3,00";
        const notification::ParseResult r = Parse(text, Keywords(), Own(), check);
        QCOMPARE(asked, QStringList{"4512"}); // only the keyword line asks, with its value
        QCOMPARE(r.aborted, abort);
        QCOMPARE(r.captured.price, abort ? QString() : QString("3,00"));
    }

    // Preis, the Name label with its continuation Eva, and Ort count as three matched lines,
    // "Hallo" as none; the empty braces pass no duplicate check.
    void eventsRunOncePerMatchedLine()
    {
        int runs = 0;
        Parse("Preis: 1,00\nHallo\nName:\nEva\nOrt: Bonn", Keywords(), Own(), {}, [&] { ++runs; });
        QCOMPARE(runs, 3);
    }

    // Normalise turns a lone CR or LF into CR LF, leaves CR LF alone, and removes ">" quote marks,
    // tabs and backspaces; running it twice changes nothing.
    void normalise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("CR LF") << "a\r\nb" << "a\r\nb";
        QTest::newRow("CR") << "a\rb\r" << "a\r\nb\r\n";
        QTest::newRow("LF") << "a\nb" << "a\r\nb";
        QTest::newRow("quotes, tabs, backspaces") << "> a\tb\bc" << " abc";
        QTest::newRow("idempotent") << "a\r\n\r\nb" << "a\r\n\r\nb";
    }
    void normalise()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QCOMPARE(notification::Normalise(text), normalised);
    }

    // Only the ASCII blank is trimmed: a leading non-breaking space stays, and an all-blank string
    // becomes empty.
    void trimBlanks_keepsOtherWhiteSpace()
    {
        QCOMPARE(notification::TrimBlanks("  a b  "), QString("a b"));
        QCOMPARE(notification::TrimBlanks("\u00a0a "), QString("\u00a0a"));
        QCOMPARE(notification::TrimBlanks("   "), QString());
    }
};

QTEST_APPLESS_MAIN(ParserTest)
#include "tst_parser.moc"
