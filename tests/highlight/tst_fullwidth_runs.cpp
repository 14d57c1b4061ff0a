/*
 * Checks which stretches of a line count as double-width, and where each one starts and ends. A
 * table of sample lines pins the exact runs, written once as a mark per code point and once as
 * UTF-16 offsets. A sweep over Unicode then compares the finder and its single-character predicate
 * with ICU's East Asian Width property.
 */
#include <QtTest>

#include "highlight/fullwidth_runs.h"
#include "support/line_helpers.h"

#include <unicode/uchar.h>

class TestFullwidthRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runs_data();
    void runs();
    void every_code_point_follows_east_asian_width();
};

void TestFullwidthRuns::runs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // 'Z' inside a run, '.' outside
    QTest::addColumn<QString>("layout");    // start+length per run, UTF-16 units

    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("ASCII only") << "abc def" << "......." << "";
    QTest::newRow("three ideographs, three letters, two ideographs")
        << QStringLiteral("漢字体abc日本") << "ZZZ...ZZ" << "0+3 6+2";
    QTest::newRow("ideographic space joins a run") << line_of({0x6F22, 0x3000, 0x5B57}) << "ZZZ" << "0+3";
    QTest::newRow("ideographic space alone") << line_of({'a', 0x3000, 'b'}) << ".Z." << "1+1";
    QTest::newRow("tab splits a run") << line_of({0x6F22, '\t', 0x5B57}) << "Z.Z" << "0+1 2+1";
    QTest::newRow("space splits a run") << line_of({0x6F22, ' ', 0x5B57}) << "Z.Z" << "0+1 2+1";
    QTest::newRow("run at line end") << QStringLiteral("ab漢字") << "..ZZ" << "2+2";
    QTest::newRow("half-width katakana") << line_of({0xFF71, 0xFF65, 0xFF9F}) << "..." << "";
    // Characters of ambiguous width count as narrow, so they form no run.
    QTest::newRow("ambiguous width") << line_of({0x25CB, 0x203B, 0xB0, 0x2500}) << "...." << "";
    QTest::newRow("Greek, Cyrillic, no-break space") << line_of({0x03B1, 0x0416, 0xA0}) << "..." << "";
    QTest::newRow("half-width Hangul") << line_of({0xFFA0, 0xFFDC}) << ".." << "";
    QTest::newRow("full-width letters, digits, punctuation")
        << line_of({0xFF21, 0xFF41, 0xFF10, 0xFF01}) << "ZZZZ" << "0+4";
    QTest::newRow("hiragana, katakana, Hangul")
        << line_of({0x3072, 0x30AB, 0xD55C}) << "ZZZ" << "0+3";
    // Each emoji is a surrogate pair, so the run starts at unit 1 and covers 2 + 2 = 4 units,
    // while the marks show one 'Z' per code point.
    QTest::newRow("emoji outside the BMP") << line_of({'a', 0x1F600, 0x1F389, 'b'}) << ".ZZ." << "1+4";
    QTest::newRow("ideograph outside the BMP ends a line") << line_of({'x', 0x20B9F}) << ".Z" << "1+2";
    QTest::newRow("half-width kana between ideographs") << line_of({0x6F22, 0xFF71, 0x5B57}) << "Z.Z"
                                                          << "0+1 2+1";
    // These neighbours straddle the boundary, so a shortcut for low code points that is off by one
    // fails here.
    QTest::newRow("Hangul Jamo, the first wide code point") << line_of({0x10FF, 0x1100}) << ".Z" << "1+1";
}

void TestFullwidthRuns::runs()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(QString, layout);
    const QVector<FullwidthRun> runs = FullwidthRuns::find(line);
    QCOMPARE(span_codes(line, runs, [](const FullwidthRun &) { return QLatin1Char('Z'); }), expected);
    // The marks alone can't tell one run from two that touch: 0+3 and 0+1 1+2 both give "ZZZ". The
    // offsets can.
    QStringList actual;
    for (const FullwidthRun &run : runs)
        actual << QStringLiteral("%1+%2").arg(run.start).arg(run.length);
    QCOMPARE(actual.join(QLatin1Char(' ')), layout);
}

void TestFullwidthRuns::every_code_point_follows_east_asian_width()
{
    // find() skips the property look-up for low code points; this holds it
    // to the property everywhere.
    QVector<FullwidthRun> runs;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of a UTF-16 pair, not characters of their own.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const int width = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
        const bool wide = width == U_EA_WIDE || width == U_EA_FULLWIDTH;
        const QString line = line_of({c});
        // The same vector serves every call, so the sweep also needs find() to discard the
        // previous result; a leftover run would fail the next narrow character.
        FullwidthRuns::find(line, runs);
        // Equality means a mismatch: a wide character without a run, or a narrow one with a run.
        if (runs.isEmpty() == wide || FullwidthRuns::is_wide(c) != wide)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

QTEST_GUILESS_MAIN(TestFullwidthRuns)
#include "tst_fullwidth_runs.moc"
