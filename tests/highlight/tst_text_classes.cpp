/*
 * Checks how a line is split into spans of one character class, from several sides: the class of
 * each character, the start and length of the spans, and agreement between the classifier and its
 * regular expression. Results are turned into short strings of one-letter codes, so a failed row
 * shows as a plain text difference. The classification rows serve two tests, since the pattern
 * test borrows them. A sweep from 0x80 upwards pins down which code points get no class, and the
 * last test ties the tag names to the colour table.
 */
#include <QtTest>

#include "colour/default_colours.h"
#include "highlight/tag_names.h"
#include "highlight/text_classes.h"
#include "support/line_helpers.h"

namespace {

// One letter per class: Letter, Digit, Symbol, Fullwidth, Kana, Other.
QChar code_of(TextClass c)
{
    // The enumerator's value is the index, so the letters have to stand in the order of TextClass,
    // with values from 0 to 5.
    return QLatin1Char("LDSFKO"[int(c)]);
}

// Gives one letter per character rather than per UTF-16 unit: 'a', U+1F600, U+1F389, 'b' is six
// units long and yields "LFFL".
QString codes(const QString &line)
{
    return span_codes(line, TextClasses::classify(line),
                      [](const TextClassSpan &span) { return code_of(span.text_class); });
}

}  // namespace

class TestTextClasses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classification_data();
    void classification();
    void span_layout_data();
    void span_layout();
    void pattern_agrees_data();
    void pattern_agrees();
    void lone_surrogate_is_one_character();
    void non_ascii_white_space_is_exactly_the_listed_set();
    void tag_names_are_the_colour_keys();
};

void TestTextClasses::classification_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // one code per character, '.' for none

    QTest::newRow("empty") << "" << "";
    QTest::newRow("abc123") << "abc123" << "LLLDDD";
    QTest::newRow("snake_case") << "snake_case" << "LLLLLSLLLL";
    // The 32 are 15 signs from ! to /, 7 from : to @, 6 from [ to ` and 4 from { to ~.
    QTest::newRow("all ASCII punctuation") << "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
                                           << QString(32, QLatin1Char('S'));
    QTest::newRow("letters digits symbols") << "x=42;" << "LSDDS";
    QTest::newRow("control, tab, space, DEL") << line_of({0x01, 0x09, 0x20, 0x1F, 0x7F}) << ".....";
    QTest::newRow("full-width digits") << line_of({0xFF10, 0xFF15, 0xFF19}) << "FFF";
    QTest::newRow("full-width letters") << line_of({0xFF21, 0xFF3A, 0xFF41, 0xFF5A}) << "FFFF";
    QTest::newRow("full-width punctuation") << line_of({0xFF01, 0xFF08, 0xFF09, 0xFF1F}) << "FFFF";
    QTest::newRow("hiragana") << QStringLiteral("ひらがな") << "FFFF";
    QTest::newRow("katakana") << QStringLiteral("カタカナ") << "FFFF";
    QTest::newRow("ideographs") << QStringLiteral("漢字") << "FF";
    QTest::newRow("Hangul syllables") << line_of({0xD55C, 0xAE00}) << "FF";
    QTest::newRow("ideographic comma and full stop") << line_of({0x3001, 0x3002}) << "FF";
    QTest::newRow("emoji, outside the BMP") << line_of({0x1F600}) << "F";
    QTest::newRow("emoji between letters") << line_of({'a', 0x1F600, 0x1F389, 'b'}) << "LFFL";
    QTest::newRow("ideograph outside the BMP") << line_of({0x20B9F, 0x3042}) << "FF";
    QTest::newRow("half-width katakana A") << line_of({0xFF71}) << "K";
    QTest::newRow("half-width middle dot") << line_of({0xFF65}) << "K";
    // Both ends are K, while the neighbours tested in nearby rows are not: 0xFF60 is F and 0xFFA0
    // is O.
    QTest::newRow("half-width kana range ends") << line_of({0xFF61, 0xFF9F}) << "KK";
    QTest::newRow("half-width kana word") << line_of({0xFF76, 0xFF85, 0xFF9E}) << "KKK";
    QTest::newRow("full-width white parenthesis before kana") << line_of({0xFF60, 0xFF61}) << "FK";
    QTest::newRow("half-width Hangul") << line_of({0xFFA0, 0xFFA1, 0xFFDC}) << "OOO";
    QTest::newRow("accented Latin") << line_of({0xE9, 0xFC, 0x0151}) << "OOO";
    QTest::newRow("Greek") << line_of({0x03B1, 0x03A9}) << "OO";
    QTest::newRow("Cyrillic") << line_of({0x0416, 0x044F}) << "OO";
    QTest::newRow("combining accent after letter") << line_of({'e', 0x0301}) << "LO";
    QTest::newRow("degree sign") << line_of({0xB0}) << "O";
    QTest::newRow("reference mark") << line_of({0x203B}) << "O";
    QTest::newRow("white circle") << line_of({0x25CB}) << "O";
    QTest::newRow("box drawing") << line_of({0x2500, 0x2502, 0x253C}) << "OOO";
    QTest::newRow("space, tab, no-break space, ideographic space")
        << line_of({0x20, 0x09, 0xA0, 0x3000}) << "....";
    QTest::newRow("other Unicode white space")
        << line_of({0x85, 0x1680, 0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F}) << ".........";
    // Unicode does not give these three the White_Space property, so they count as characters with
    // a class.
    QTest::newRow("invisible characters that are not white space")
        << line_of({0x200B, 0xFEFF, 0x180E}) << "OOO";
    QTest::newRow("ideographic space inside a run") << line_of({0x6F22, 0x3000, 0x5B57}) << "F.F";
    QTest::newRow("mixed non-ASCII run") << line_of({0x6F22, 0x5B57, 0xFF71, 0xE9}) << "FFKO";
    QTest::newRow("mixed line") << line_of({'a', 'b', 0x6F22, '1', ' ', 0xFF71, '_', 0xE9, 0x3000, 0x1F600})
                                << "LLFD.KSO.F";
}

void TestTextClasses::classification()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(codes(line), expected);
}

void TestTextClasses::span_layout_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spans");  // code, start, length in UTF-16 units

    QTest::newRow("ASCII runs") << "abc123" << "L0+3 D3+3";
    QTest::newRow("symbol run") << "a+=b" << "L0+1 S1+2 L3+1";
    QTest::newRow("surrogate pair is one span of two units") << line_of({0x1F600}) << "F0+2";
    // Two pairs make one span of four units, from 1 to 4, which puts 'b' at 5.
    QTest::newRow("pairs after a letter") << line_of({'a', 0x1F600, 0x1F600, 'b'}) << "L0+1 F1+4 L5+1";
    QTest::newRow("white space leaves a gap") << line_of({0x6F22, 0x3000, 0x5B57}) << "F0+1 F2+1";
    QTest::newRow("class change inside a non-ASCII run") << line_of({0x6F22, 0x5B57, 0xFF71, 0xE9})
                                                          << "F0+2 K2+1 O3+1";
}

void TestTextClasses::span_layout()
{
    QFETCH(QString, line);
    QFETCH(QString, spans);
    QStringList actual;
    for (const TextClassSpan &span : TextClasses::classify(line))
        actual << QStringLiteral("%1%2+%3").arg(code_of(span.text_class)).arg(span.start).arg(span.length);
    QCOMPARE(actual.join(QLatin1Char(' ')), spans);
}

void TestTextClasses::pattern_agrees_data()
{
    classification_data();
}

// Marks each UTF-16 unit covered by a match and each covered by a span, then compares the two
// tables, so a unit found by just one side fails the row.
void TestTextClasses::pattern_agrees()
{
    QFETCH(QString, line);
    const QRegularExpression &pattern = TextClasses::pattern();
    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
    const QVector<TextClassSpan> spans = TextClasses::classify(line);

    QVector<bool> matched(line.size(), false);
    auto it = pattern.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int i = m.capturedStart(); i < m.capturedEnd(); ++i)
            matched[i] = true;
        // Only matches that start in ASCII are held to a single span. A non-ASCII run may change
        // class inside: 0x6F22, 0x5B57, 0xFF71, 0xE9 gives the three spans F0+2 K2+1 O3+1.
        if (line[m.capturedStart()].unicode() < 0x80) {
            // An ASCII run is one span exactly.
            const auto same = [&m](const TextClassSpan &s) {
                return s.start == m.capturedStart() && s.length == m.capturedLength();
            };
            QVERIFY2(std::any_of(spans.begin(), spans.end(), same), qPrintable(m.captured()));
        }
    }
    QVector<bool> classified(line.size(), false);
    for (const TextClassSpan &span : spans) {
        for (int i = span.start; i < span.start + span.length; ++i)
            classified[i] = true;
    }
    QCOMPARE(classified, matched);
}

// The letter keeps the two halves apart; side by side 0xD800 and 0xDC00 would form one valid pair
// and count as one character.
void TestTextClasses::lone_surrogate_is_one_character()
{
    // Not valid UTF-16, so the run pattern refuses it; the classes still
    // give it a colour of its own and go on.
    QCOMPARE(codes(QString(QChar(0xD800)) + "a" + QChar(0xDC00)), QString("OLO"));
}

void TestTextClasses::non_ascii_white_space_is_exactly_the_listed_set()
{
    QVector<uint> unclassified;
    // Starts at 0x80 because ASCII has unclassified characters that are not white space, such as
    // 0x01. Surrogates are left out as they are no characters of their own.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (!TextClasses::class_of(c))
            unclassified.append(uint(c));
    }
    // In ascending order, like the sweep that fills the other vector, because the comparison goes
    // element by element.
    const QVector<uint> listed{0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                               0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    QCOMPARE(unclassified, listed);
}

void TestTextClasses::tag_names_are_the_colour_keys()
{
    // Compared as lists, so the order of the names counts as well as their spelling.
    QCOMPARE(tag_names::text_classes(), default_colours::text_mode_colors().keys());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTextClasses)
#include "tst_text_classes.moc"
