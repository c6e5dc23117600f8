// libFuzzer target: the notification parser on arbitrary bytes, with the delivered
// keyword list and a few rows that stress the matching (an empty keyword, a keyword
// without colon, a delete entry that joins text).
//   CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DGAVELBOOK_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_notification
//   build-fuzz/fuzz_notification -dict=src/capture/fuzz/notification.dict -max_total_time=600
#include "notificationparser.h"

#include <cstddef>
#include <cstdint>

namespace {
QVector<KeywordRow> Keywords()
{
    QVector<KeywordRow> rows;
    const std::pair<const char*, int> list[] = {
        {"Name", 0}, {"Straße", 0}, {"Strasse", 0}, {"mailto:", 99}, {"Standardversand", 99},
        {"Versicherter Versand", 99}, {"(inkl. MwSt.)", 99}, {"Artikelnummer:", 1}, {"Artikelbezeichnung:", 2},
        {"Artikel:", 2}, {"Auktionsende:", 3}, {"Endpreis:", 4}, {"Höchstgebot:", 4}, {"Preis:", 4},
        {"Versandkosten:", 5}, {"Versand und Verpackung:", 5}, {"Versand:", 5}, {"Verkäufer:", 6},
        {"Verkaeufer:", 6}, {"Kaeufer:", 6}, {"Käufer:", 7}, {"E-Mail:", 7}, {"Name:", 10}, {"Straße:", 11},
        {"Strasse:", 11}, {"Ort:", 12}, {"", 4}, {"ab", 99}, {"x", 3}, {"Käufer", 7}, {":", 6}};
    for (const auto& [keyword, field] : list)
        rows.append({QString::fromUtf8(keyword), field});
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QVector<KeywordRow> keywords = Keywords();
    if (size < 1)
        return 0;
    // The first byte chooses the decoding, the user's own values and the duplicate answers.
    const uint8_t mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString text = (mode & 1) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    SenderSettings own;
    if (mode & 2) {
        own.ebayName = QStringLiteral("sammler_ole");
        own.ownEmail = QStringLiteral("ole@sammler.de");
        own.ownName = QStringLiteral("Ole Sammler");
        own.ownTown = QStringLiteral("Berlin");
    }
    int asked = 0;
    auto duplicate = [&](const QString& itemNumber) {
        ++asked;
        return (mode & 4) != 0 && itemNumber.size() % 2 == 0;
    };
    const notification::ParseResult result = notification::Parse(text, keywords, own, duplicate);
    // What the store relies on: nothing but text in the slots, and an abort only after a question.
    if (result.aborted && asked == 0)
        __builtin_trap();
    if (result.captured.email.contains(u'\r') || result.captured.town.contains(u'\n'))
        __builtin_trap();
    return 0;
}
