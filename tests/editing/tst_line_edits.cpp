/*
 * Checks the planner that turns an old and a new list of lines into small edits. Each row is split
 * into lines and planned, the edits are applied to the old text, and the result must be the new
 * text; the edits themselves are then compared in written form and tested for overlap. No window
 * or editor is involved.
 */
#include <QtTest>

#include "editing/line_edits.h"

// Each row: the range's old and new text (lines joined by line feeds) and
// the edits expected, written "offset:removed:inserted" and joined by "|".
// The edits must give exactly the new text and touch nothing else.
class TestLineEdits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plan_data();
    void plan();
};

namespace {

QString describe(const QVector<LineEdit> &edits)
{
    QStringList parts;
    for (const LineEdit &edit : edits)
        parts << QStringLiteral("%1:%2:%3").arg(edit.offset).arg(edit.removed).arg(edit.inserted);
    return parts.join(QLatin1Char('|'));
}

}  // namespace

void TestLineEdits::plan_data()
{
    QTest::addColumn<QString>("old_text");
    QTest::addColumn<QString>("new_text");
    QTest::addColumn<QString>("edits");

    QTest::newRow("nothing differs: no edit") << "a\nb" << "a\nb" << "";
    QTest::newRow("token before every line: insertions") << "a\nbc\n" << "# a\n# bc\n# " << "0:0:# |2:0:# |5:0:# ";
    QTest::newRow("one line of three uncommented") << "# a\nb\n# c" << "a\nb\n# c" << "0:2:";
    // Offsets count in the old text: the second edit stays at 6 although the first has already
    // taken two characters away.
    QTest::newRow("first and last uncommented") << "# a\nb\n# c" << "a\nb\nc" << "0:2:|6:2:";
    QTest::newRow("html comment: two insertions") << "a\nb" << "<!--\na\nb\n-->" << "0:0:<!--\n|3:0:\n-->";
    QTest::newRow("html uncomment: two removals") << "<!--\na\n-->" << "a" << "0:5:|6:4:";
    QTest::newRow("html uncomment against the text") << "<!--a\nb-->" << "a\nb" << "0:4:|7:3:";
    QTest::newRow("trailing blank and empty lines at the end") << "a \n\n" << "a" << "1:1:|2:2:";
    QTest::newRow("no line pairs up") << "a\nb" << "x" << "0:1:x|1:2:";
    QTest::newRow("a pair that shrinks stays whole") << "\U0001F600\U0001F600" << "\U0001F600" << "2:2:";
    // The two characters share their first UTF-16 unit; the edit still replaces both units, so no
    // pair is split.
    QTest::newRow("pairs sharing a high surrogate") << "\U0001F600" << "\U0001F601" << "0:2:\U0001F601";
    QTest::newRow("empty old range") << "" << "# " << "0:0:# ";
    QTest::newRow("empty new range") << "ab\ncd" << "" << "0:2:|2:3:";
}

void TestLineEdits::plan()
{
    QFETCH(QString, old_text);
    QFETCH(QString, new_text);
    QFETCH(QString, edits);
    const QVector<LineEdit> planned =
        line_edits::plan(line_views(old_text, QLatin1Char('\n')), line_views(new_text, QLatin1Char('\n')));
    QCOMPARE(line_edits::apply(old_text, planned), new_text);
    QCOMPARE(describe(planned), edits);
    // In order and apart, at most touching: in the row with trailing blanks the first edit ends at
    // 1 + 1 = 2, where the second begins.
    for (int i = 1; i < planned.size(); ++i)
        QVERIFY2(planned[i - 1].offset + planned[i - 1].removed <= planned[i].offset, "edits overlap");
}

QTEST_GUILESS_MAIN(TestLineEdits)
#include "tst_line_edits.moc"
