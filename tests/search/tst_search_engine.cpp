/*
 * Checks SearchEngine: which stretches of a text it finds, where it says they are, and when a
 * candidate counts as a match. A match carries UTF-16 positions, character positions, and a line
 * with a column, and the helpers turn each kind into a short string so that a failing comparison
 * is readable. Case-insensitive rows pin down simple lower-casing, one code point to one, and a
 * last check confirms the property of the Unicode data on which that rests.
 */
#include <QtTest>

#include <unicode/uchar.h>

#include "search/search_engine.h"

// The text with every match in brackets, from the matches' UTF-16
// positions; their character positions as "start-end" each.
namespace {

// Copies the text piece by piece, so the result equals the input apart from the brackets. With no
// matches the text comes back unchanged.
QString bracketed(const QString &text, const QVector<SearchMatch> &matches)
{
    QString out;
    // The end of the previous match: text before it is already in the output.
    int at = 0;
    for (const SearchMatch &match : matches) {
        // A match that overlaps the one before, comes out of order or runs past the text gives
        // this message instead, and the comparison with the expected text then fails showing the
        // position.
        if (match.document_start < at || match.document_end > text.size())
            return QStringLiteral("match out of place at %1").arg(match.document_start);
        out += text.mid(at, match.document_start - at) + QLatin1Char('[')
               + text.mid(match.document_start, match.document_end - match.document_start) + QLatin1Char(']');
        at = match.document_end;
    }
    return out + text.mid(at);
}

// "line.column" of each match, as recorded.
QString places_of(const QVector<SearchMatch> &matches)
{
    QStringList out;
    for (const SearchMatch &match : matches)
        out << QStringLiteral("%1.%2").arg(match.line).arg(match.column);
    return out.join(QLatin1Char(' '));
}

// Counts a surrogate pair as one character, so these numbers drift from the positions used by
// bracketed() as soon as a non-BMP character comes before or inside a match.
QString character_spans(const QVector<SearchMatch> &matches)
{
    QStringList spans;
    for (const SearchMatch &match : matches)
        spans << QStringLiteral("%1-%2").arg(match.start).arg(match.end);
    return spans.join(QLatin1Char(' '));
}

}  // namespace

class TestSearchEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void find_all_data();
    void find_all();
    void lines_and_columns_data();
    void lines_and_columns();
    void matches_data();
    void matches();
    void lower_case_mapping_keeps_every_position();
};

void TestSearchEngine::find_all_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<QString>("expected");    // the text with each match bracketed
    QTest::addColumn<QString>("characters");  // each match's start-end in characters

    // The search goes on from the end of a match: after 0-2 the next is 2-4, and the overlapping
    // 1-3 is not reported.
    QTest::newRow("aaaa / aa: two, not three") << "aaaa" << "aa" << false << "[aa][aa]" << "0-2 2-4";
    QTest::newRow("three in a row, one left over") << "aaaaaaa" << "aa" << true << "[aa][aa][aa]a" << "0-2 2-4 4-6";
    QTest::newRow("case off: any case") << "word WORD Word x" << "word" << false << "[word] [WORD] [Word] x"
                                        << "0-4 5-9 10-14";
    QTest::newRow("case off: upper-case pattern") << "word WORD" << "WoRd" << false << "[word] [WORD]" << "0-4 5-9";
    QTest::newRow("case on: same letters only") << "word WORD Word" << "word" << true << "[word] WORD Word" << "0-4";
    QTest::newRow("blanks are searched as they are") << "a  b   c" << "  " << false << "a[  ]b[  ] c" << "1-3 4-6";
    QTest::newRow("one blank") << "a b" << " " << false << "a[ ]b" << "1-2";
    QTest::newRow("empty pattern") << "abc" << "" << false << "abc" << "";
    QTest::newRow("no occurrence") << "abc" << "x" << false << "abc" << "";
    QTest::newRow("empty text") << "" << "a" << false << "" << "";
    QTest::newRow("over a line end") << "ab\ncd\n" << "b\nc" << false << "a[b\nc]d\n" << "1-4";
    QTest::newRow("Japanese") << "日本語の日本" << "日本" << false << "[日本]語の[日本]" << "0-2 4-6";

    const QString face = QString::fromUcs4(U"\U0001F600");
    // In UTF-16 units the two faces lie at 1-3 and 4-6; in characters they are 1-2 and 3-4.
    QTest::newRow("non-BMP pattern") << "a" + face + "b" + face << face << false
                                     << "a[" + face + "]b[" + face + "]" << "1-2 3-4";
    QTest::newRow("after non-BMP characters, counted as one each")
        << face + "x" + face + face + "x" << "x" << false << face + "[x]" + face + face + "[x]" << "1-2 4-5";
    QTest::newRow("pattern of a BMP and a non-BMP character")
        << "x" + face + "y" << face + "y" << true << "x[" + face + "y]" << "1-3";

    // Simple lower case, one code point to one: not case folding.
    QTest::newRow("İ (U+0130) lowers to i") << "İ i I" << "i" << false << "[İ] [i] [I]" << "0-1 2-3 4-5";
    // The pattern is lowered as well as the text, so the mapping works in both directions.
    QTest::newRow("pattern İ finds i") << "i" << "İ" << false << "[i]" << "0-1";
    QTest::newRow("İ with the case flag on: only itself") << "İ i" << "İ" << true << "[İ] i" << "0-1";
    // ſ is a lower-case letter already and maps to itself; case folding would have made it an s.
    QTest::newRow("ſ is not s") << "ſ s S" << "s" << false << "ſ [s] [S]" << "2-3 4-5";
    // Both sigmas are lower-case letters and stay apart, while the capital Σ lowers to σ and is
    // found.
    QTest::newRow("ς is not σ") << "ς σ Σ" << "σ" << false << "ς [σ] [Σ]" << "2-3 4-5";
    QTest::newRow("µ (micro sign) is not μ") << "µ μ Μ" << "μ" << false << "µ [μ] [Μ]" << "2-3 4-5";
    QTest::newRow("Kelvin sign lowers to k") << "K k" << "k" << false << "[K] [k]" << "0-1 2-3";
    QTest::newRow("full-width letters") << "ＡＢ ａｂ" << "ａｂ" << false << "[ＡＢ] [ａｂ]" << "0-2 3-5";
    const QString deseret_upper = QString::fromUcs4(U"\U00010400");
    const QString deseret_lower = QString::fromUcs4(U"\U00010428");
    // Both letters are surrogate pairs, so lowering has to work on whole code points; taken unit
    // by unit, the capital would stay as it is and be missed.
    QTest::newRow("non-BMP capital, case off") << deseret_upper + deseret_lower << deseret_lower << false
                                               << "[" + deseret_upper + "][" + deseret_lower + "]" << "0-1 1-2";
    QTest::newRow("non-BMP capital, case on") << deseret_upper + deseret_lower << deseret_lower << true
                                              << deseret_upper + "[" + deseret_lower + "]" << "1-2";
}

void TestSearchEngine::find_all()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, case_sensitive);
    QFETCH(QString, expected);
    QFETCH(QString, characters);

    const QVector<SearchMatch> found = SearchEngine(pattern, case_sensitive).find_all(text);
    // The two comparisons cover different fields of the same matches: the first the UTF-16
    // positions, the second the character positions.
    QCOMPARE(bracketed(text, found), expected);
    QCOMPARE(character_spans(found), characters);
}

void TestSearchEngine::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("expected");

    QTest::newRow("same text") << "abc" << true << "abc" << true;
    QTest::newRow("other case, flag on") << "abc" << true << "ABC" << false;
    QTest::newRow("other case, flag off") << "abc" << false << "AbC" << true;
    // The candidate has to match as a whole; an occurrence of the pattern inside it is not enough.
    QTest::newRow("longer") << "abc" << false << "abcd" << false;
    QTest::newRow("shorter") << "abc" << false << "ab" << false;
    QTest::newRow("folding is not lower case") << "s" << false << "ſ" << false;
    // Agrees with find_all(), where an empty pattern yields no matches; otherwise empty text would
    // count as an occurrence.
    QTest::newRow("empty pattern matches nothing") << "" << false << "" << false;
}

void TestSearchEngine::matches()
{
    QFETCH(QString, pattern);
    QFETCH(bool, case_sensitive);
    QFETCH(QString, candidate);
    QFETCH(bool, expected);
    QCOMPARE(SearchEngine(pattern, case_sensitive).matches(candidate), expected);
}

// Lowering a text in place relies on it: no simple lower-case mapping moves
// a character into or out of the BMP.
void TestSearchEngine::lower_case_mapping_keeps_every_position()
{
    // Guards the check itself: if u_tolower() returned each code point unchanged, the loop would
    // pass without having tested anything.
    int mapped = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const UChar32 lower = u_tolower(c);
        if (lower != c)
            ++mapped;
        // A character up to U+FFFF takes one UTF-16 unit and a higher one two. A mapping across
        // that border would change the length of the lowered text and shift the positions of all
        // later matches.
        if ((c > 0xFFFF) != (lower > 0xFFFF))
            QFAIL(qPrintable(QStringLiteral("U+%1 lowers to U+%2").arg(c, 4, 16).arg(lower, 4, 16)));
    }
    QVERIFY(mapped > 1000);
}

// Each match's line and column, counted in the text as searched: line feeds
// end lines, and so do the paragraph separators of a document's raw text.
void TestSearchEngine::lines_and_columns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("places");
    QTest::newRow("line feeds") << "ab\nxab\n\nab" << "ab" << "0.0 1.1 3.0";
    QTest::newRow("paragraph separators") << "ab\u2029xab\u2029\u2029ab" << "ab" << "0.0 1.1 3.0";
    // U+2028 does not end a line here but still takes a column: x is column 0, the separator 1 and
    // the match starts at 2.
    QTest::newRow("a line separator inside a line") << "x\u2028ab" << "ab" << "0.2";
    QTest::newRow("across a line end") << "ab\nab" << "b\na" << "0.1";
    // The face fills columns 0 and 1, so the match is at 2 although just one character precedes
    // it.
    QTest::newRow("non-BMP before it: UTF-16 columns") << QString::fromUcs4(U"\U0001F600ab") << "ab" << "0.2";
    QTest::newRow("many on one line after empty lines") << "\n\n\naaaa" << "a" << "3.0 3.1 3.2 3.3";
}

void TestSearchEngine::lines_and_columns()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, places);
    QCOMPARE(places_of(SearchEngine(pattern, true).find_all(text)), places);
}

QTEST_GUILESS_MAIN(TestSearchEngine)
#include "tst_search_engine.moc"
