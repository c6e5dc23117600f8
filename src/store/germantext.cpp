/*
 * Replaces SQLite's like() on a connection with a case-insensitive matcher that folds non-ASCII
 * letters as well, and builds SQL sort keys and escaped LIKE literals for German text.
 * LikeFunction folds both the pattern and the text through the same Fold, so they compare alike.
 * The pattern is compiled once per statement and kept as SQLite auxdata. A pattern of the form
 * "%literal%" becomes a byte-substring search over the folded UTF-8, and every other pattern goes
 * through the wildcard matcher.
 */
#include "germantext.h"

#include <QChar>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace germantext {
namespace {

// Decodes one UTF-8 sequence; malformed bytes come back one at a time as themselves.
inline char32_t NextCodepoint(const unsigned char*& p, const unsigned char* end)
{
    unsigned char c = *p++;
    if (c < 0x80)
        return c;
    // The count of continuation bytes comes from the lead byte's high bits: 110xxxxx has 1,
    // 1110xxxx has 2 and 11110xxx has 3. A truncated sequence or a bad continuation byte returns
    // the lead byte and advances only one byte. For example, C3 A4 gives (0xC3 & 0x1F) << 6 |
    // (0xA4 & 0x3F) = 0x03 << 6 | 0x24 = 0xE4.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || end - p < extra)
        return c;
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

inline char32_t Fold(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    // Non-ASCII code points use Qt's Unicode case folding, so 'Ä' matches 'ä'.
    return QChar::toCaseFolded(cp);
}

inline void AppendUtf8(std::string& out, char32_t cp)
{
    // Writes 1 to 4 bytes according to the code point's range, the reverse of NextCodepoint.
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Folds a UTF-8 text into out (case-folded UTF-8).
void FoldUtf8(const unsigned char* p, int n, std::string& out)
{
    out.clear();
    const unsigned char* end = p + n;
    while (p < end) {
        // This ASCII fast path gives the same result as Fold's ASCII branch without decoding.
        if (*p < 0x80) {
            unsigned char c = *p++;
            out.push_back(char(c >= 'A' && c <= 'Z' ? c + 32 : c));
        } else {
            AppendUtf8(out, Fold(NextCodepoint(p, end)));
        }
    }
}

// A compiled pattern. The common shape "%literal%" (the search) becomes a folded
// substring search; everything else runs through the general matcher.
struct Pattern {
    // Pattern is built by Compile and owned by SQLite's auxdata or by LikeFunction's unique_ptr.
    enum class Kind { Substring, General } kind = Kind::General;
    std::string needle;                // Substring: folded literal
    std::vector<char32_t> tokens;      // General: folded codepoints, with markers below
    std::vector<unsigned char> marker; // 0 literal, 1 '_' (one character), 2 '%' (any run)
};

Pattern* Compile(const unsigned char* pat, int n, char32_t escape)
{
    auto* pattern = new Pattern;
    const unsigned char* p = pat;
    const unsigned char* end = pat + n;
    while (p < end) {
        char32_t cp = NextCodepoint(p, end);
        // The character after the escape becomes a literal even when it is '%' or '_'. An escape
        // at the pattern's end is taken as itself.
        if (escape != 0 && cp == escape && p < end) {
            pattern->tokens.push_back(Fold(NextCodepoint(p, end)));
            pattern->marker.push_back(0);
        } else if (cp == '%') {
            // A run of '%' collapses into one marker, so "%%a" compiles like "%a".
            if (pattern->marker.empty() || pattern->marker.back() != 2) {
                pattern->tokens.push_back(0);
                pattern->marker.push_back(2);
            }
        } else if (cp == '_') {
            pattern->tokens.push_back(0);
            pattern->marker.push_back(1);
        } else {
            pattern->tokens.push_back(Fold(cp));
            pattern->marker.push_back(0);
        }
    }
    const size_t k = pattern->marker.size();
    // A match looks like "%Müller%": its first and last tokens are '%' and the ones between are
    // literal, giving the needle "müller". A lone "%" has k = 1 and stays General.
    if (k >= 2 && pattern->marker.front() == 2 && pattern->marker.back() == 2) {
        bool literal = true;
        for (size_t i = 1; i + 1 < k; ++i)
            literal = literal && pattern->marker[i] == 0;
        if (literal) {
            pattern->kind = Pattern::Kind::Substring;
            for (size_t i = 1; i + 1 < k; ++i)
                AppendUtf8(pattern->needle, pattern->tokens[i]);
        }
    }
    return pattern;
}

// On a mismatch after a '%', matching resumes just past that '%' with the text one step further.
// Only the latest '%' is kept. For "a%c" against "abc", 'a' matches, the '%' is recorded at t = 1,
// 'c' fails against 'b', then matching resumes at t = 2 where 'c' matches, so the result is true.
bool MatchGeneral(const Pattern& pattern, const std::vector<char32_t>& text)
{
    // Iterative wildcard matching with single back-tracking point for '%'.
    size_t t = 0, k = 0, starK = SIZE_MAX, starT = 0;
    const size_t nk = pattern.marker.size();
    while (t < text.size()) {
        if (k < nk && pattern.marker[k] == 2) {
            starK = k++;
            starT = t;
        } else if (k < nk && (pattern.marker[k] == 1 || pattern.tokens[k] == text[t])) {
            ++k;
            ++t;
        } else if (starK != SIZE_MAX) {
            k = starK + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing '%' markers match an empty rest of the text.
    while (k < nk && pattern.marker[k] == 2)
        ++k;
    return k == nk;
}

void DeletePattern(void* p) { delete static_cast<Pattern*>(p); }

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL result, as the built-in like() gives
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        int en = sqlite3_value_bytes(argv[2]);
        const unsigned char* ep = e;
        // The comma expression decodes one code point and then checks that it used all of the
        // escape's bytes, so the escape must be exactly one character.
        if (!e || en == 0 || (NextCodepoint(ep, e + en), ep != e + en)) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        ep = e;
        escape = NextCodepoint(ep, e + en);
    }
    // The compiled pattern is kept with the statement, so a scan compiles it once.
    auto* pattern = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<Pattern> owned;
    if (!pattern) {
        // SQLite keeps the auxdata only while argument 0 stays the same, so each distinct pattern
        // is compiled again.
        owned.reset(Compile(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), escape));
        pattern = owned.get();
    }
    const unsigned char* s = sqlite3_value_text(argv[1]);
    const int n = sqlite3_value_bytes(argv[1]);
    bool match = false;
    if (pattern->kind == Pattern::Kind::Substring) {
        if (pattern->needle.empty()) {
            match = true;
        } else {
            // These thread_local buffers are reused from row to row, which saves an allocation on
            // each call.
            thread_local std::string folded;
            FoldUtf8(s, n, folded);
            match = memmem(folded.data(), folded.size(), pattern->needle.data(), pattern->needle.size()) != nullptr;
        }
    } else {
        thread_local std::vector<char32_t> cps;
        cps.clear();
        const unsigned char* p = s;
        while (p < s + n)
            cps.push_back(Fold(NextCodepoint(p, s + n)));
        match = MatchGeneral(*pattern, cps);
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
    // Ownership passes to SQLite only after the result is set, and DeletePattern frees it later;
    // an unsaved pattern is freed by the unique_ptr.
    if (owned)
        sqlite3_set_auxdata(ctx, 0, owned.release(), DeletePattern);
}

} // namespace

bool RegisterLike(sqlite3* db)
{
    // Both the two- and the three-argument forms are registered, so LIKE with and without ESCAPE
    // both reach LikeFunction. SQLITE_DETERMINISTIC tells SQLite that equal inputs give equal
    // results.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr) ==
               SQLITE_OK;
}

QString SortKeySql(const QString& quotedColumn)
{
    // Upper-case umlauts first: SQLite's lower() folds ASCII only.
    static const char* const kPairs[][2] = {
        {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"}, {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"ß", "ss"},
    };
    // Each pair wraps the expression in one more replace(), and lower() wraps the result. For
    // example, "Ärger" yields the key "arger".
    QString expr = quotedColumn;
    for (const auto& pair : kPairs)
        expr = QStringLiteral("replace(%1,'%2','%3')").arg(expr, QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
    return QStringLiteral("lower(%1)").arg(expr);
}

QString EscapeLikeLiteral(const QString& term, QChar escape)
{
    QString out;
    out.reserve(term.size() + 4);
    // '%', '_' and the escape itself are each prefixed with the escape, so with '\' the term
    // "5%_x" becomes "5\%\_x". The query must then name the same character in its ESCAPE clause.
    for (QChar ch : term) {
        if (ch == u'%' || ch == u'_' || ch == escape)
            out += escape;
        out += ch;
    }
    return out;
}

} // namespace germantext
