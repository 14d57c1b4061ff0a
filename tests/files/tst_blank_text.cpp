/*
 * Asks blank_text::is_blank about short strings and compares the answer with each row's flag. Text
 * is blank when it is empty or holds nothing but white space; one other character anywhere, even
 * an invisible one, makes it content.
 */
#include <QtTest>

#include "files/blank_text.h"
#include "support/utf16_literal.h"

class TestBlankText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void is_blank_data();
    void is_blank();
};

void TestBlankText::is_blank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks, tabs, line breaks") << QStringLiteral(" \t\n\r\v\f") << true;
    QTest::newRow("ideographic space") << utf16(u"\u3000") << true;
    QTest::newRow("no-break and em spaces") << utf16(u"\u00A0\u2003\u202F\u205F") << true;
    QTest::newRow("line and paragraph separators, NEL") << utf16(u"\u2028\u2029\u0085") << true;
    QTest::newRow("letter") << QStringLiteral("a") << false;
    QTest::newRow("letter after blanks") << QStringLiteral("   \n\n.") << false;
    // U+FEFF, U+200B and U+001F cannot be seen, but they lack Unicode's White_Space property and
    // so count as content.
    QTest::newRow("byte-order mark") << utf16(u"\uFEFF") << false;
    QTest::newRow("zero-width space") << utf16(u"\u200B") << false;
    QTest::newRow("information separator") << utf16(u"\u001F") << false;
    // This row needs utf16 to keep the NUL: without it the string would be empty, hence blank.
    QTest::newRow("nul") << utf16(u"\0") << false;
    QTest::newRow("character outside the bmp") << utf16(u" \U0001F600 ") << false;
}

void TestBlankText::is_blank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(blank_text::is_blank(text), blank);
}

QTEST_GUILESS_MAIN(TestBlankText)
#include "tst_blank_text.moc"
