/*
 * Checks that all matches of a pattern are folded into one stretch, running from the start of the
 * first match to the end of the last. SearchEngine supplies the matches, of_all() builds the
 * stretch, and the test splices it into the text to compare the result.
 */
#include <QtTest>

#include "search/replaced_stretch.h"
#include "search/search_engine.h"

class TestReplacedStretch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void of_all_data();
    void of_all();
};

void TestReplacedStretch::of_all_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");  // the text with the stretch put in
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    // The matches are 2-3 and 6-7, so the stretch is 2-7 and its text "bb y bb" carries the
    // unmatched " y " along.
    QTest::newRow("two apart") << "x a y a z" << "a" << "bb" << "x bb y bb z" << 2 << 7;
    QTest::newRow("one") << "x a z" << "a" << "QQ" << "x QQ z" << 2 << 3;
    QTest::newRow("side by side") << "aaaa" << "aa" << "b" << "bb" << 0 << 4;
    QTest::newRow("replacement holds the pattern") << "a.a" << "a" << "aa" << "aa.aa" << 0 << 3;
    QTest::newRow("empty replacement deletes") << "1, 2, 3" << ", " << "" << "123" << 1 << 6;
    QTest::newRow("over lines") << "a\nb\na\n" << "a" << "c" << "c\nb\nc\n" << 0 << 5;
    const QString face = QString::fromUcs4(U"\U0001F600");
    // The face takes two UTF-16 units, which puts the matches at 2-3 and 5-6.
    QTest::newRow("non-BMP around") << face + "a" + face + "a" << "a" << face << face + face + face + face << 2 << 6;
    QTest::newRow("no match") << "abc" << "x" << "y" << "abc" << 0 << 0;
}

void TestReplacedStretch::of_all()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, from);
    QFETCH(int, to);

    const ReplacedStretch stretch =
        ReplacedStretch::of_all(text, SearchEngine(pattern, true).find_all(text), replacement);
    QCOMPARE(stretch.from, from);
    QCOMPARE(stretch.to, to);
    QCOMPARE(text.left(stretch.from) + stretch.text + text.mid(stretch.to), expected);
}

QTEST_GUILESS_MAIN(TestReplacedStretch)
#include "tst_replaced_stretch.moc"
