/*
 * Tests composing a mail for the default client: expanding a template, writing the text to the
 * clipboard and opening a mailto URL, with the body left out when it is too long. A fake desktop
 * records clipboard, opened URLs and message boxes. The Context callbacks supply the record's
 * values, count hand-offs and collect status texts. Each test starts with a fresh temporary data
 * folder, and templates are written into its "Texte" subfolder as raw bytes.
 */
#include "mailto.h"
#include "paths.h"
#include "testseams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Price 12,5 plus shipping 4 gives the total 16,50 that the (G) placeholder expects.
mailtemplates::TemplateValues Values()
{
    mailtemplates::TemplateValues v;
    v.name = "Jürgen Meier";
    v.salutation = "Herr";
    v.article = "Uhr & Kette";
    v.articleNumber = "4711";
    v.price = "12,5";
    v.shipping = "4";
    v.email = "meier@example.de";
    return v;
}
} // namespace

class MailtoTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir* dir_ = nullptr;
    TestDesktop desktop_;
    QStringList statuses_;
    int handOffs_ = 0;
    mailtemplates::TemplateValues values_;

    mailto::Context Context()
    {
        // The lambdas read values_ on each call, so a test can change values_ before composing.
        return {[this] { return values_; }, [this] { ++handOffs_; }, [this](const QString& s) { statuses_ << s; }};
    }
    // Writes the bytes exactly as given, so tests control the encoding of the template file.
    QString WriteTemplate(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_->filePath("data/Texte/" + name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        // Points the data and config folders into the temporary folder before any template path is
        // built.
        paths::Initialise(dir_->filePath("data"), dir_->filePath("config"));
        QDir().mkpath(dir_->filePath("data/Texte"));
        desktop_ = {};
        desktop_.Install();
        statuses_.clear();
        handOffs_ = 0;
        values_ = Values();
    }
    void cleanup() { delete dir_; }

    void buildAddress_encodesAsRfc6068()
    {
        // Per RFC 6068, space, &, ?, # and , are percent-encoded. A literal "%0A" becomes "%250A",
        // and the lone "\n" becomes CR LF (%0D%0A).
        const mailto::Address a = mailto::BuildAddress(
            "meier@example.de", "Uhr & Kette? #1", "Hallo Jürgen,\r\n50% Rabatt %0A\nEnde");
        QVERIFY(!a.bodyOmitted);
        QCOMPARE(a.url.toEncoded(),
                 QByteArray("mailto:meier@example.de?Subject=Uhr%20%26%20Kette%3F%20%231"
                            "&Body=Hallo%20J%C3%BCrgen%2C%0D%0A50%25%20Rabatt%20%250A%0D%0AEnde"));
    }

    void buildAddress_longBodyStaysOut()
    {
        // A 3000-character body makes the URL too long, so only the subject remains and
        // bodyOmitted is set. A 1900-character body still fits within kMaxAddressLength.
        const mailto::Address a = mailto::BuildAddress("meier@example.de", "Betreff", QString(3000, 'x'));
        QVERIFY(a.bodyOmitted);
        QCOMPARE(a.url.toEncoded(), QByteArray("mailto:meier@example.de?Subject=Betreff"));
        const mailto::Address fits = mailto::BuildAddress("meier@example.de", "Betreff", QString(1900, 'x'));
        QVERIFY(!fits.bodyOmitted);
        QVERIFY(fits.url.toEncoded().size() <= mailto::kMaxAddressLength);
    }

    void compose_clipboardAddressAndHandOff()
    {
        // (AR) expands to the salutation, (N) to the name and (G) to the total 16,50. The
        // Windows-1252 bytes are decoded to umlauts.
        const QString path = WriteTemplate("Dank.emv", "Hallo (AR) (N),\r\nSumme (G) & mehr: 100% %0A\r\nGr\xFC\xDF" "e\r\n");
        mailto::ComposeForDefaultClient(path, Context());
        const QString expanded = "Hallo Herr Jürgen Meier,\r\nSumme 16,50 & mehr: 100% %0A\r\nGrüße\r\n";
        QCOMPARE(desktop_.clipboard.text, expanded);
        QCOMPARE(desktop_.opener.opened.size(), 1);
        QCOMPARE(desktop_.opener.opened.first().toEncoded(),
                 QByteArray("mailto:meier@example.de?Subject=Uhr%20%26%20Kette%20---%20Artikelnummer%204711"
                            "&Body=Hallo%20Herr%20J%C3%BCrgen%20Meier%2C%0D%0ASumme%2016%2C50%20%26%20mehr%3A%20"
                            "100%25%20%250A%0D%0AGr%C3%BC%C3%9Fe%0D%0A"));
        QCOMPARE(handOffs_, 1);
        QVERIFY(statuses_.isEmpty());
        QVERIFY(desktop_.messages.shown.isEmpty());
    }

    void compose_amountsWithoutCurrency()
    {
        // (K) and (V) are copied exactly as stored, while (G) is formatted with two decimals. A CR
        // LF is appended although the template has none.
        const QString path = WriteTemplate("a.emk", "(K)|(V)|(G)");
        mailto::ComposeForDefaultClient(path, Context());
        QCOMPARE(desktop_.clipboard.text, QStringLiteral("12,5|4|16,50\r\n"));
    }

    void compose_missingTemplateStillHandsOver()
    {
        // A missing template gives an empty body, but the URL still opens and the hand-off still
        // counts.
        mailto::ComposeForDefaultClient(dir_->filePath("data/Texte/weg.emv"), Context());
        QCOMPARE(desktop_.opener.opened.first().toEncoded(),
                 QByteArray("mailto:meier@example.de?Subject=Uhr%20%26%20Kette%20---%20Artikelnummer%204711&Body="));
        QCOMPARE(handOffs_, 1);
    }

    void compose_noRecordShownIsRefused_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("number");
        // A "-" in the article or number means no record is shown. The compose is refused with the
        // NoData message, and nothing reaches the clipboard or the URL opener.
        QTest::newRow("article") << "-" << "4711";
        QTest::newRow("number") << "Uhr" << "-";
    }
    void compose_noRecordShownIsRefused()
    {
        QFETCH(QString, article);
        QFETCH(QString, number);
        values_.article = article;
        values_.articleNumber = number;
        mailto::ComposeForDefaultClient(WriteTemplate("a.emv", "x"), Context());
        QCOMPARE(desktop_.messages.shown.size(), 1);
        QCOMPARE(desktop_.messages.shown.first().title, mailto::NoDataTitle());
        QCOMPARE(desktop_.messages.shown.first().text, mailto::NoDataMessage());
        QVERIFY(desktop_.opener.opened.isEmpty());
        QCOMPARE(desktop_.clipboard.sets, 0);
        QCOMPARE(handOffs_, 0);
    }

    void compose_longTextGoesByClipboardAndSaysSo()
    {
        // 200 lines of 16 characters give 3200 characters. All of it goes to the clipboard, the
        // URL drops Body, and one status message says so.
        const QString path = WriteTemplate("lang.emv", QByteArray("Zeile mit Text\r\n").repeated(200));
        mailto::ComposeForDefaultClient(path, Context());
        QCOMPARE(desktop_.clipboard.text.size(), 16 * 200);
        QVERIFY(!desktop_.opener.opened.first().toEncoded().contains("Body="));
        QCOMPARE(statuses_, QStringList{mailto::BodyOmittedMessage()});
        QCOMPARE(handOffs_, 1);
    }
};

QTEST_GUILESS_MAIN(MailtoTest)
#include "tst_mailto.moc"
