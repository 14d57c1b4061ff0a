/*
 * Checks the rules for a colour typed as text: a number sign with three or six ASCII hex digits,
 * white space allowed around it, and one stored form of six upper-case digits. is_valid() decides,
 * and normalize() is called only for text that passed. The tests of pattern() show that the
 * expression by itself is stricter, because it does not accept the surrounding white space that
 * is_valid() does.
 */
#include <QtTest>

#include "colour/hex_colour.h"

class TestHexColour : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void validity_and_normalization_data();
    void validity_and_normalization();
    void absent_value_is_invalid();
    void pattern_is_anchored_data();
    void pattern_is_anchored();
};

void TestHexColour::validity_and_normalization_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored");  // only for valid values

    const QString ideographic_space(QChar(0x3000));
    QTest::newRow("three digits lower") << "#abc" << true << "#AABBCC";
    // Each digit is doubled and then raised to upper case: 1, a, F become 11, AA, FF.
    QTest::newRow("three digits mixed") << "#1aF" << true << "#11AAFF";
    QTest::newRow("six digits lower") << "#d4d4d4" << true << "#D4D4D4";
    QTest::newRow("six digits upper") << "#D4D4D4" << true << "#D4D4D4";
    QTest::newRow("six digits mixed") << "#aBcDeF" << true << "#ABCDEF";
    QTest::newRow("digits only") << "#123456" << true << "#123456";
    QTest::newRow("blanks around") << "  #abc  " << true << "#AABBCC";
    QTest::newRow("tab and line feed around") << "\t#abc\n" << true << "#AABBCC";
    QTest::newRow("ideographic space around")
        << ideographic_space + "#abc" + ideographic_space << true << "#AABBCC";
    // A no-break space in front and an em space behind: white space in the Unicode sense counts,
    // not just the ASCII blanks.
    QTest::newRow("no-break space around") << QString(QChar(0xA0)) + "#abc" + QChar(0x2003) << true
                                          << "#AABBCC";
    QTest::newRow("one digit") << "#1" << false << "";
    QTest::newRow("two digits") << "#12" << false << "";
    QTest::newRow("four digits") << "#1234" << false << "";
    QTest::newRow("five digits") << "#12345" << false << "";
    QTest::newRow("seven digits") << "#1234567" << false << "";
    QTest::newRow("eight digits") << "#12345678" << false << "";
    QTest::newRow("no number sign, six") << "aabbcc" << false << "";
    QTest::newRow("no number sign, three") << "abc" << false << "";
    QTest::newRow("number sign only") << "#" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("blanks only") << "   " << false << "";
    QTest::newRow("ideographic space only") << ideographic_space << false << "";
    QTest::newRow("letter G") << "#12345G" << false << "";
    QTest::newRow("letter g short") << "#abg" << false << "";
    // QChar::isDigit() accepts these characters, yet they are no hex digits here; a check built on
    // it would let them through.
    QTest::newRow("full-width digits") << QStringLiteral("#１２３") << false << "";
    QTest::newRow("full-width number sign") << QStringLiteral("＃abc") << false << "";
    QTest::newRow("full-width letters") << QStringLiteral("#ａｂｃ") << false << "";
    QTest::newRow("blank inside") << "# abc" << false << "";
    // The part before the semicolon would be a colour on its own, so this and the next two rows
    // show that the whole text must match, not just a piece of it.
    QTest::newRow("text after") << "#abc;" << false << "";
    QTest::newRow("text before") << "x#abc" << false << "";
    QTest::newRow("two colours") << "#abc #def" << false << "";
    // Unicode classes U+200B as a format character, not as a space, so it stays in front of the
    // number sign and spoils the match.
    QTest::newRow("zero-width space is not white space")
        << QString(QChar(0x200B)) + "#abc" << false << "";
}

void TestHexColour::validity_and_normalization()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(QString, stored);
    QCOMPARE(HexColour::is_valid(value), valid);
    // The stored column is empty for invalid rows, and nothing is expected of normalize() for
    // them.
    if (valid)
        QCOMPARE(HexColour::normalize(value), stored);
}

void TestHexColour::absent_value_is_invalid()
{
    // Absent is a case of its own beside the empty string, which has a row in the data above.
    QVERIFY(!HexColour::is_valid(std::nullopt));
}

void TestHexColour::pattern_is_anchored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("three") << "#abc" << true;
    QTest::newRow("six") << "#AABBCC" << true;
    // In a Perl-style expression a plain dollar sign also matches just before a final line feed;
    // this row fails if the pattern ends that way.
    QTest::newRow("trailing line feed") << "#abc\n" << false;
    // is_valid() accepts a blank here, the bare pattern does not: code that uses the pattern
    // directly has to trim first.
    QTest::newRow("leading blank") << " #abc" << false;
    QTest::newRow("four") << "#abcd" << false;
}

void TestHexColour::pattern_is_anchored()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    // An expression with a syntax error matches nothing, so without this check the rows that
    // expect false would pass for the wrong reason.
    QVERIFY(HexColour::pattern().isValid());
    QCOMPARE(HexColour::pattern().match(text).hasMatch(), matches);
}

QTEST_GUILESS_MAIN(TestHexColour)
#include "tst_hex_colour.moc"
