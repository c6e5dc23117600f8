/*
 * Checks Money's reading of German amounts, its two output styles and exact arithmetic; as the
 * rows show, Money counts in ten-thousandths, so "12,50" is 125000 units.
 */
#include "money.h"

#include <QtTest>

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    // A comma is the only decimal mark and dots only group full threes, so "12.5" and "1.23,4"
    // fail; surrounding blanks, a sign and a missing integer part are accepted, and the empty mark
    // "-----" is invalid.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("comma") << QStringLiteral("12,50") << true << qint64(125000);
        QTest::newRow("one decimal") << QStringLiteral("12,5") << true << qint64(125000);
        QTest::newRow("integer") << QStringLiteral("4") << true << qint64(40000);
        QTest::newRow("grouped") << QStringLiteral("1.234,56") << true << qint64(12345600);
        QTest::newRow("blanks") << QStringLiteral(" 3,10 ") << true << qint64(31000);
        QTest::newRow("negative") << QStringLiteral("-0,5") << true << qint64(-5000);
        QTest::newRow("leading comma") << QStringLiteral(",5") << true << qint64(5000);
        // Digits past the fourth decimal are rounded: 0,00005 is half a unit and becomes 1.
        QTest::newRow("five decimals round") << QStringLiteral("0,00005") << true << qint64(1);
        QTest::newRow("empty") << QString() << false << qint64(0);
        QTest::newRow("letters") << QStringLiteral("12 EUR") << false << qint64(0);
        QTest::newRow("dot decimal") << QStringLiteral("12.5") << false << qint64(0);
        QTest::newRow("bad group") << QStringLiteral("1.23,4") << false << qint64(0);
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << false << qint64(0);
        QTest::newRow("dashes") << QStringLiteral("-----") << false << qint64(0);
        QTest::newRow("comma only") << QStringLiteral(",") << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const auto m = Money::ParseGerman(text);
        QCOMPARE(m.has_value(), valid);
        if (valid)
            QCOMPARE(m->Units(), units);
    }

    // Output rounds to two decimals half up, 165050 units being 16,505 and printed 16,51, groups
    // thousands with dots, and the second style drops only a lone leading zero.
    void format_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("withZero");
        QTest::addColumn<QString>("withoutZero");
        QTest::newRow("below one") << qint64(5000) << QStringLiteral("0,50") << QStringLiteral(",50");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00") << QStringLiteral(",00");
        QTest::newRow("thousands") << qint64(12345000) << QStringLiteral("1.234,50") << QStringLiteral("1.234,50");
        QTest::newRow("million") << qint64(12345678900) << QStringLiteral("1.234.567,89") << QStringLiteral("1.234.567,89");
        QTest::newRow("rounds half up") << qint64(165050) << QStringLiteral("16,51") << QStringLiteral("16,51");
        QTest::newRow("negative") << qint64(-12345000) << QStringLiteral("-1.234,50") << QStringLiteral("-1.234,50");
    }
    void format()
    {
        QFETCH(qint64, units);
        QFETCH(QString, withZero);
        QFETCH(QString, withoutZero);
        const Money m = Money::FromUnits(units);
        QCOMPARE(m.FormatWithLeadingZero(), withZero);
        QCOMPARE(m.FormatWithoutLeadingZero(), withoutZero);
    }

    // Ten additions of 1000 units give exactly 10000, so no rounding error builds up as it would
    // in a binary floating-point sum.
    void sum_isExact()
    {
        Money total;
        for (int i = 0; i < 10; ++i)
            total += *Money::ParseGerman(QStringLiteral("0,1"));
        QCOMPARE(total, *Money::ParseGerman(QStringLiteral("1")));
        QCOMPARE((*Money::ParseGerman(QStringLiteral("12,5")) + *Money::ParseGerman(QStringLiteral("4"))).FormatWithoutLeadingZero(),
                 QStringLiteral("16,50"));
    }
};

QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
