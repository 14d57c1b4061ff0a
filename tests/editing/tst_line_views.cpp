#include <QtTest>

#include "editing/line_views.h"

// Lines cut from a text, and texts made line by line: each row gives the
// lines joined by "|" so that empty lines show.
class TestLineViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cut_data();
    void cut();
    void part_of_a_text();
    void built_lines_keep_their_line_feeds();
    void lines_outlive_the_value_that_made_them();
};

namespace {

QString shown(const LineViews &lines)
{
    return joined(lines, QLatin1Char('|'));
}

}  // namespace

void TestLineViews::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lines");

    QTest::newRow("empty text: one empty line") << "" << 1 << "";
    QTest::newRow("no separator") << "abc" << 1 << "abc";
    QTest::newRow("separator at the end: an empty last line") << "a\nb\n" << 3 << "a|b|";
    QTest::newRow("separators only") << "\n\n" << 3 << "||";
    QTest::newRow("non-BMP characters stay whole") << "\U0001F600\n\U00020B9F" << 2 << "\U0001F600|\U00020B9F";
}

void TestLineViews::cut()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, lines);
    const LineViews views = line_views(text, QLatin1Char('\n'));
    QCOMPARE(views.size(), count);
    QCOMPARE(shown(views), lines);
    QCOMPARE(joined(views, QLatin1Char('\n')), text);
}

void TestLineViews::part_of_a_text()
{
    const TextLines lines(QStringLiteral("zero\none\ntwo\nthree"), 5, 15, QLatin1Char('\n'));
    QCOMPARE(shown(lines.lines()), QStringLiteral("one|two|th"));
}

void TestLineViews::built_lines_keep_their_line_feeds()
{
    // A prefix holding a line feed stays inside its line: the lines are
    // where they were added, not where the text has separators.
    TextLines::Builder builder(2, 0);
    builder.add(QStringLiteral("a\n"), QStringLiteral("x"));
    builder.add(QStringLiteral("a\n"), QStringView());
    const TextLines lines = builder.finish();
    QCOMPARE(lines.lines().size(), 2);
    QCOMPARE(shown(lines.lines()), QStringLiteral("a\nx|a\n"));
    QCOMPARE(shown(TextLines::Builder(0, 0).finish().lines()), QString());
    QCOMPARE(TextLines::Builder(0, 0).finish().lines().size(), 1);
}

void TestLineViews::lines_outlive_the_value_that_made_them()
{
    // Far more than the guess: the text grows (and moves) while it is made.
    TextLines::Builder builder(1, 1);
    for (int i = 0; i < 1000; ++i)
        builder.add(QString::number(i));
    TextLines copy;
    {
        const TextLines made = builder.finish();
        copy = made;
    }
    QCOMPARE(copy.lines().size(), 1000);
    QCOMPARE(copy.lines().first(), QStringLiteral("0"));
    QCOMPARE(copy.lines().last(), QStringLiteral("999"));
}

QTEST_GUILESS_MAIN(TestLineViews)
#include "tst_line_views.moc"
