/*
 * Checks that matches are gathered into edits by line: matches on the same line share one edit,
 * and matches on different lines get their own. SearchEngine finds the matches, for_matches()
 * groups them, and the test applies the edits to a copy of the text. Both the positions of the
 * edits and the resulting text are compared.
 */
#include <QtTest>

#include "search/replacement_edits.h"
#include "search/search_engine.h"

class TestReplacementEdits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void for_matches_data();
    void for_matches();
};

void TestReplacementEdits::for_matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");  // the text after the edits, last to first
    QTest::addColumn<QString>("stretches"); // each edit's from-to

    QTest::newRow("two on a line: one edit") << "x a y a z" << "a" << "bb" << "x bb y bb z" << "2-7";
    QTest::newRow("a line each") << "a\nb a\nc" << "a" << "QQ" << "QQ\nb QQ\nc" << "0-1 4-5";
    const QChar separator(QChar::ParagraphSeparator);
    QTest::newRow("document line ends") << QStringLiteral("a") + separator + QStringLiteral("a") << "a" << "x"
                                        << QStringLiteral("x") + separator + QStringLiteral("x") << "0-1 2-3";
    QTest::newRow("side by side") << "aaaa" << "aa" << "b" << "bb" << "0-4";
    QTest::newRow("replacement holds the pattern") << "a.a" << "a" << "aa" << "aa.aa" << "0-3";
    QTest::newRow("empty replacement deletes") << "1, 2, 3" << ", " << "" << "123" << "1-6";
    // The matches 1-4 and 4-7 touch, yet stay two edits because each runs over a line end. In
    // "side by side" above, touching matches within one line become the single edit 0-4.
    QTest::newRow("a match over a line end stands alone") << "ab\nab\nab" << "b\na" << "-" << "a--b" << "1-4 4-7";
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("non-BMP around") << face + "a" + face + "a" << "a" << face << face + face + face + face << "2-6";
    QTest::newRow("no match") << "abc" << "x" << "y" << "abc" << "";
}

void TestReplacementEdits::for_matches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(QString, stretches);

    const QVector<ReplacementEdits::Edit> edits =
        ReplacementEdits::for_matches(text, SearchEngine(pattern, true).find_all(text), replacement);
    QStringList seen;
    QString result = text;
    // Edits hold positions in the original text, so they are applied from the back. In "a line
    // each", replacing 0-1 by "QQ" first would move the second "a" from 4 to 5 and the edit 4-5
    // would hit the blank.
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit)
        result.replace(edit->from, edit->to - edit->from, edit->text);
    for (const ReplacementEdits::Edit &edit : edits)
        seen << QStringLiteral("%1-%2").arg(edit.from).arg(edit.to);
    QCOMPARE(seen.join(QLatin1Char(' ')), stretches);
    QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestReplacementEdits)
#include "tst_replacement_edits.moc"
