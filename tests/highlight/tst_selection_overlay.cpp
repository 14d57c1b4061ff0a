/*
 * Checks selection_overlay row by row. Tag formats are parsed from short texts and passed in with
 * a half-open selection span (1 to 4 covers three characters) and the two selection colours, and
 * the returned ranges are turned back into texts for comparison.
 */
#include <QtTest>

#include "highlight/selection_overlay.h"
#include "support/format_texts.h"

// The selection ranks below every tag: the ranges drawn with the selection
// colours set only the options that no format of the line sets there.
namespace {

// The expected texts in the rows spell out these two colours, so a change here has to be made
// there too.
const QColor kBackground(QStringLiteral("#264F78"));
const QColor kForeground(QStringLiteral("#FFFFFF"));

// "start+length fg/bg", "-" for an option not set.
QVector<QTextLayout::FormatRange> parse(const QStringList &ranges)
{
    QVector<QTextLayout::FormatRange> out;
    for (const QString &text : ranges) {
        // Splitting at plus, space or slash turns "0+3 #569CD6/-" into 0, 3, #569CD6 and -. The
        // indexing below relies on all four parts being present.
        const QStringList parts = text.split(QRegularExpression(QStringLiteral("[+ /]")));
        QTextLayout::FormatRange range;
        range.start = parts[0].toInt();
        range.length = parts[1].toInt();
        if (parts[2] != QLatin1String("-"))
            range.format.setForeground(QColor(parts[2]));
        if (parts[3] != QLatin1String("-"))
            range.format.setBackground(QColor(parts[3]));
        out.append(range);
    }
    return out;
}
}  // namespace

class TestSelectionOverlay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void overlay_data();
    void overlay();
};

void TestSelectionOverlay::overlay_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("selection_start");
    QTest::addColumn<int>("selection_end");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing selected") << QStringList{"0+5 #569CD6/-"} << 2 << 2 << QStringList();
    QTest::newRow("untagged text: both selection colours")
        << QStringList() << 1 << 4 << QStringList{"1+3 #FFFFFF/#264F78"};
    // The overlay sets only a background on both tokens, so they come back as one range although
    // their foregrounds differ.
    QTest::newRow("token foreground kept on the selection background")
        << QStringList{"0+3 #569CD6/-", "3+1 #D4D4D4/-"} << 0 << 4 << QStringList{"0+4 -/#264F78"};
    QTest::newRow("tag background and foreground: selection hidden")
        << QStringList{"0+2 #569CD6/-", "2+3 #FFFFFF/#D32F2F"} << 2 << 5 << QStringList();
    QTest::newRow("token on a red run: nothing of the selection shows")
        << QStringList{"0+4 #9CDCFE/#D32F2F"} << 0 << 4 << QStringList();
    QTest::newRow("background-only tag: the selection foreground shows")
        << QStringList{"1+3 -/#333333"} << 0 << 5
        << QStringList{"0+1 #FFFFFF/#264F78", "1+3 #FFFFFF/-", "4+1 #FFFFFF/#264F78"};
    // Selecting 1 to 8 splits at each change of options: columns 1-2 have a foreground, 3-4
    // nothing, 5-6 a background, 7 nothing. Each stretch gets what is not set there.
    QTest::newRow("partly tagged, partly plain")
        << QStringList{"0+3 #6A9955/-", "5+2 -/#569CD6"} << 1 << 8
        << QStringList{"1+2 -/#264F78", "3+2 #FFFFFF/#264F78", "5+2 #FFFFFF/-", "7+1 #FFFFFF/#264F78"};
    QTest::newRow("selection ends inside a token")
        << QStringList{"0+6 #CE9178/-"} << 2 << 4 << QStringList{"2+2 -/#264F78"};
    QTest::newRow("formats outside the selection are ignored")
        << QStringList{"0+2 #FFFFFF/#D32F2F", "8+2 #FFFFFF/#D32F2F"} << 3 << 6 << QStringList{"3+3 #FFFFFF/#264F78"};
    // Column 2 has both options set and leaves a gap, so the equal overlays around it stay two
    // ranges. Column 5 lies past the last tag format and gets both selection colours.
    QTest::newRow("whole line with its line feed")
        << QStringList{"0+2 #569CD6/-", "2+1 #1E1E1E/#569CD6", "3+2 #9CDCFE/-"} << 0 << 6
        << QStringList{"0+2 -/#264F78", "3+2 -/#264F78", "5+1 #FFFFFF/#264F78"};
}

void TestSelectionOverlay::overlay()
{
    QFETCH(QStringList, formats);
    QFETCH(int, selection_start);
    QFETCH(int, selection_end);
    QFETCH(QStringList, expected);

    // The function takes the background first, while the texts put the foreground first.
    QCOMPARE(format_texts(selection_overlay(parse(formats), selection_start, selection_end, kBackground, kForeground)),
             expected);
}

QTEST_GUILESS_MAIN(TestSelectionOverlay)
#include "tst_selection_overlay.moc"
