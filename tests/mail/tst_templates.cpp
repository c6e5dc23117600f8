/*
 * Tests the mailtemplates functions without a GUI. It covers placeholder expansion in two
 * variants, the two subject lines, reading template files with their line breaks and encodings,
 * file extensions and role lists, and the template files delivered with the program. Meier()
 * supplies one fixed set of values, and expand_data rows override some of its fields by key. The
 * expected strings show that MailWindow puts "EUR " before price and shipping while DefaultClient
 * does not. In both variants (G) gives price plus shipping with a decimal comma and two decimals.
 */
#include "fixtures.h"
#include "templates.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using mailtemplates::TemplateValues;
using mailtemplates::Variant;
// Registers Variant with the meta-type system so that a QTest data column and QFETCH can carry it.
Q_DECLARE_METATYPE(mailtemplates::Variant)

namespace {
// Writes raw bytes with no encoding or line-break conversion, so each test sets the exact file
// content.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Price "12,5" plus shipping "4" gives 16.5, which is why (G) expands to "16,50" in the rows
// below.
TemplateValues Meier()
{
    TemplateValues v;
    v.name = "Meier";
    v.salutation = "Herr";
    v.article = "Taschenuhr";
    v.articleNumber = "4711";
    v.price = "12,5";
    v.shipping = "4";
    v.member = "uhrmeier";
    v.street = "Lindenweg 3";
    v.town = "12345 Bergdorf";
    v.email = "meier@example.de";
    return v;
}
} // namespace

class TemplatesTest : public QObject {
    Q_OBJECT
private slots:
    void expand_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("expected");
        const auto w = Variant::MailWindow;
        const auto d = Variant::DefaultClient;
        // The CR LF breaks in the body pass through expansion untouched.
        const QString letter = "Hallo (AR) (N),\r\nSumme (G)\r\n";
        QTest::newRow("window letter") << letter << w << QVariantMap{} << "Hallo Herr Meier,\r\nSumme 16,50\r\n";
        QTest::newRow("client letter") << letter << d << QVariantMap{} << "Hallo Herr Meier,\r\nSumme 16,50\r\n";
        // "Neutral" expands (AR) to nothing, so the blanks on both sides remain as two spaces
        // before the name.
        QTest::newRow("neutral leaves two blanks") << letter << w << QVariantMap{{"salutation", "Neutral"}}
                                                   << "Hallo  Meier,\r\nSumme 16,50\r\n";
        QTest::newRow("empty salutation") << letter << d << QVariantMap{{"salutation", ""}}
                                          << "Hallo  Meier,\r\nSumme 16,50\r\n";
        // "Firma" is not swallowed like "Neutral": (AR) gives the salutation text as stored.
        QTest::newRow("firma") << "(AR)" << d << QVariantMap{{"salutation", "Firma"}} << "Firma";
        // The pipes keep each code's result separate, so a wrong value or a wrong position shows
        // at once.
        const QString all = "(N)|(AR)|(AB)|(AN)|(K)|(V)|(M)|(S)|(O)|(G)";
        QTest::newRow("window every code")
            << all << w << QVariantMap{}
            << "Meier|Herr|Taschenuhr|4711|EUR 12,5|EUR 4|uhrmeier|Lindenweg 3|12345 Bergdorf|16,50";
        QTest::newRow("client every code")
            << all << d << QVariantMap{} << "Meier|Herr|Taschenuhr|4711|12,5|4|uhrmeier|Lindenweg 3|12345 Bergdorf|16,50";
        QTest::newRow("every occurrence") << "(N) (N)(N)" << w << QVariantMap{} << "Meier MeierMeier";
        // 0,4 plus 0,1 is 0,50; the window variant drops the leading zero and gives ",50", while
        // the client variant keeps it and gives "0,50".
        QTest::newRow("total below one, window") << "(G)" << w << QVariantMap{{"price", "0,4"}, {"shipping", "0,1"}}
                                                 << ",50";
        QTest::newRow("total below one, client") << "(G)" << d << QVariantMap{{"price", "0,4"}, {"shipping", "0,1"}}
                                                 << "0,50";
        // The point in "1.230" groups thousands, so 1230 plus 4,5 is 1234,50, and the total is
        // printed with a point again as "1.234,50".
        QTest::newRow("total grouped") << "(G)" << w << QVariantMap{{"price", "1.230"}, {"shipping", "4,5"}}
                                       << "1.234,50";
        // When price or shipping is not a number, and that includes an empty shipping, (G) expands
        // to nothing in both variants.
        QTest::newRow("total not a number, window") << "[(G)]" << w << QVariantMap{{"price", "zwölf"}} << "[]";
        QTest::newRow("total not a number, client") << "[(G)]" << d << QVariantMap{{"shipping", ""}} << "[]";
        // (K) inserts the stored price text with only the prefix added; it is not reformatted to
        // two decimals the way (G) is.
        QTest::newRow("price not reformatted") << "(K)" << w << QVariantMap{{"price", "12,5"}} << "EUR 12,5";
        // Codes are replaced one after another over the whole text, so a later code inside an
        // earlier value is also expanded: (N) brings in "(K)", and the (K) step then replaces it.
        QTest::newRow("name holding (K) is expanded again")
            << "(N)" << w << QVariantMap{{"name", "Meier (K)"}} << "Meier EUR 12,5";
        // (AR) comes after (AB) and (AN) in the window, before them for the client.
        QTest::newRow("window order: article holding (AR)")
            << "(AB)" << w << QVariantMap{{"article", "Uhr (AR)"}} << "Uhr Herr";
        // The client variant replaces (AR) before (AB), so the "(AB)" that (AR) brings in is
        // turned into the article.
        QTest::newRow("client order: salutation holding (AB)")
            << "(AR)" << d << QVariantMap{{"salutation", "Herr (AB)"}} << "Herr Taschenuhr";
        // In the window variant (AB) has already been replaced when (AR) brings it in, so it stays
        // literal.
        QTest::newRow("window order: salutation holding (AB) stays")
            << "(AR)" << w << QVariantMap{{"salutation", "Herr (AB)"}} << "Herr (AB)";
        // A code is matched only in upper case with both parentheses; "(N" without its closing
        // parenthesis stays.
        QTest::newRow("lower-case codes stay") << "(n) (ar) (g) (N" << w << QVariantMap{} << "(n) (ar) (g) (N";
        QTest::newRow("empty body") << "" << w << QVariantMap{} << "";
    }
    void expand()
    {
        QFETCH(QString, body);
        QFETCH(Variant, variant);
        QFETCH(QVariantMap, changes);
        QFETCH(QString, expected);
        TemplateValues v = Meier();
        // Maps each key used in the change columns to the field of v it overwrites; the rows use
        // only these five keys.
        QHash<QString, QString*> fields{{"name", &v.name},         {"salutation", &v.salutation},
                                        {"article", &v.article},   {"price", &v.price},
                                        {"shipping", &v.shipping}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
            *fields.value(it.key()) = it.value().toString();
        // The changes are applied to a fresh copy of Meier's values, so rows never affect one
        // another.
        QCOMPARE(mailtemplates::ExpandTemplate(body, v, variant), expected);
    }

    void subjects()
    {
        // The two variants build different subject lines from the same article number and article.
        QCOMPARE(mailtemplates::MailWindowSubject(Meier()), QStringLiteral("Artikelnummer: 4711 - Taschenuhr"));
        QCOMPARE(mailtemplates::DefaultClientSubject(Meier()), QStringLiteral("Taschenuhr --- Artikelnummer 4711"));
    }

    void readTemplate_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("body");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        // A lone CR counts as a line break and comes back as CR LF.
        QTest::newRow("cr only") << QByteArray("a\rb\r") << "a\r\nb\r\n";
        // A lone LF is not a break, so "a\nb\n" stays one line and CR LF is added after it.
        QTest::newRow("lf only is one line") << QByteArray("a\nb\n") << "a\nb\n\r\n";
        // Every line ends in CR LF in the result, a last line without a break included; an empty
        // file gives an empty body with nothing added.
        QTest::newRow("last line without break") << QByteArray("a\r\nb") << "a\r\nb\r\n";
        QTest::newRow("empty file") << QByteArray() << "";
        // The empty line the editor adds on save survives as its own CR LF.
        QTest::newRow("editor's trailing empty line") << QByteArray("a\r\n\r\n") << "a\r\n\r\n";
        // Input in a single-byte Windows code page and input in UTF-8 both decode to the same
        // text.
        QTest::newRow("windows-1252") << QByteArray("Gr\xFC\xDF" "e \x80\r\n") << "Grüße €\r\n";
        QTest::newRow("utf-8") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\n") << "Grüße\r\n";
    }
    void readTemplate()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, body);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.emv");
        WriteBytes(path, bytes);
        QCOMPARE(mailtemplates::ReadTemplate(path), body);
    }

    void readTemplate_missingFileGivesEmptyBody()
    {
        // A file that does not exist is not an error: the body is a null string.
        QCOMPARE(mailtemplates::ReadTemplate("/nonexistent/Kontaktaufnahme.emv"), QString());
    }

    void extensionFromPattern()
    {
        // The "*." prefix is removed and the rest is upper-cased; a pattern without the prefix,
        // such as "*", comes back unchanged.
        QCOMPARE(mailtemplates::ExtensionFromPattern("*.emv"), QStringLiteral("EMV"));
        QCOMPARE(mailtemplates::ExtensionFromPattern("*.Emk"), QStringLiteral("EMK"));
        QCOMPARE(mailtemplates::ExtensionFromPattern("*"), QStringLiteral("*"));
        QCOMPARE(mailtemplates::ExtensionForRole("V"), QStringLiteral("EMV"));
        QCOMPARE(mailtemplates::ExtensionForRole("K"), QStringLiteral("EMK"));
        // ExtensionForRole knows only upper-case "V" and "K"; anything else gives a null string.
        QCOMPARE(mailtemplates::ExtensionForRole("v"), QString());
    }

    void listTemplateFiles_matchingRule()
    {
        QTemporaryDir dir;
        for (const char* name : {"Kontaktaufnahme.emv", "zahlung.EMV", "ohnepunktemv", "Notiz.emv.bak", "Kauf.emk",
                                 "liesmich.txt"})
            WriteBytes(dir.filePath(name), "x\r\n");
        // A folder whose name ends in ".emv" counts as a match too.
        QVERIFY(QDir(dir.path()).mkdir("Ordner.emv"));

        // The list starts with one empty slot at its end; ListTemplateFiles fills that slot and
        // leaves a new empty slot at the end.
        QStringList names{QString()};
        mailtemplates::ListTemplateFiles(dir.path(), "EMV", &names);
        // Four matches plus the empty slot. A name matches when it ends in the extension in any
        // case, with or without a dot before it, which is why "ohnepunktemv" is listed;
        // "Notiz.emv.bak", "Kauf.emk" and "liesmich.txt" are not.
        QCOMPARE(names.size(), 5);
        QCOMPARE(names.last(), QString());
        names.removeLast();
        names.sort();
        QCOMPARE(names, (QStringList{"Kontaktaufnahme.emv", "Ordner.emv", "ohnepunktemv", "zahlung.EMV"}));

        // A second list appends into the empty slot and keeps one empty slot.
        names.append(QString());
        mailtemplates::ListTemplateFiles(dir.path(), "EMK", &names);
        // The EMK pass adds its one match where the previous empty slot was and again leaves one
        // empty slot behind it.
        QCOMPARE(names.mid(4), (QStringList{"Kauf.emk", QString()}));
    }

    void listTemplateFiles_missingFolderLeavesList()
    {
        QStringList names{"a", QString()};
        // A folder that does not exist leaves the list as it was, empty slot included.
        mailtemplates::ListTemplateFiles("/nonexistent/Texte", "EMV", &names);
        QCOMPARE(names, (QStringList{"a", QString()}));
    }

    void namesForRole_sortedWithoutEmptySlot()
    {
        QTemporaryDir dir;
        for (const char* name : {"zahlung.emv", "Anmahnung.emv", "bezahlt.emv", "Kauf.emk"})
            WriteBytes(dir.filePath(name), "");
        // TemplateNamesForRole returns the names sorted and without the empty slot; a role other
        // than "V" or "K" gives an empty list.
        QCOMPARE(mailtemplates::TemplateNamesForRole(dir.path(), "V"),
                 (QStringList{"Anmahnung.emv", "bezahlt.emv", "zahlung.emv"}));
        QCOMPARE(mailtemplates::TemplateNamesForRole(dir.path(), "K"), QStringList{"Kauf.emk"});
        QCOMPARE(mailtemplates::TemplateNamesForRole(dir.path(), "X"), QStringList{});
    }

    void delivered_templatesUseOnlyKnownCodesAndExpandFully()
    {
        // Checks the template files delivered with the program, taken from fixtures::DefaultsDir.
        const QString folder = fixtures::DefaultsDir() + "/Texte";
        const QStringList seller = mailtemplates::TemplateNamesForRole(folder, "V");
        const QStringList buyer = mailtemplates::TemplateNamesForRole(folder, "K");
        for (const char* name : {"Kontaktaufnahme.emv", "Zahlung erhalten.emv", "Ware verschickt.emv",
                                 "Zahlungserinnerung.emv"})
            QVERIFY2(seller.contains(name), name);
        for (const char* name : {"Kontaktaufnahme.emk", "Zahlung gesendet.emk", "Ware erhalten.emk"})
            QVERIFY2(buyer.contains(name), name);
        // After expansion, any one- or two-letter upper-case code still left in parentheses is a
        // code that ExpandTemplate does not know.
        static const QRegularExpression anyCode("\\([A-Z]{1,2}\\)");
        for (const QString& name : seller + buyer) {
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Windows-1252 with CR LF: umlauts are single bytes, no lone line feeds.
            QVERIFY2(bytes.count('\n') == bytes.count("\r\n") && bytes.count('\n') > 3, qPrintable(name));
            // Bytes that belong to UTF-8 encoded umlauts must not appear in any delivered file.
            QVERIFY2(!bytes.contains("\xC3"), qPrintable(name));
            const QString body = mailtemplates::ReadTemplate(folder + "/" + name);
            // Every delivered template uses at least (N), (AB) and (AN).
            QVERIFY(body.contains("(N)") && body.contains("(AB)") && body.contains("(AN)"));
            // Each file has to expand without leftover codes in both variants, and the article
            // from Meier() has to appear in the result.
            for (Variant v : {Variant::MailWindow, Variant::DefaultClient}) {
                const QString expanded = mailtemplates::ExpandTemplate(body, Meier(), v);
                QVERIFY2(!anyCode.match(expanded).hasMatch(), qPrintable(name + ": " + expanded));
                QVERIFY(expanded.contains("Taschenuhr"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TemplatesTest)
#include "tst_templates.moc"
