#include <QtTest>

#include "highlight/preedit_formats.h"
#include "support/format_texts.h"

// A line's tag formats placed around an input method's preedit: the preedit
// keeps the input method's formats and nothing else, the text after it keeps
// its colours at their moved positions.
namespace {

// "start+length FG/BG", "-" for an unset option, as format_texts writes them.
QVector<QTextLayout::FormatRange> ranges(const QStringList &texts)
{
    QVector<QTextLayout::FormatRange> result;
    for (const QString &text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        const QStringList span = parts[0].split(QLatin1Char('+'));
        const QStringList colours = parts[1].split(QLatin1Char('/'));
        QTextLayout::FormatRange range;
        range.start = span[0].toInt();
        range.length = span[1].toInt();
        if (colours[0] != QLatin1String("-"))
            range.format.setForeground(QColor(colours[0]));
        if (colours[1] != QLatin1String("-"))
            range.format.setBackground(QColor(colours[1]));
        result << range;
    }
    return result;
}

}  // namespace

class TestPreeditFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void around_data();
    void around();
};

void TestPreeditFormats::around_data()
{
    QTest::addColumn<QStringList>("layout");  // the layout's formats, the input method's among them
    QTest::addColumn<QStringList>("line");    // the line's tag formats, without the preedit
    QTest::addColumn<int>("preedit_start");
    QTest::addColumn<int>("preedit_length");
    QTest::addColumn<QStringList>("expected");

    const QString im = QStringLiteral("#000001/#0000FF");  // the input method's segment
    const QString red = QStringLiteral("#FFFFFF/#D32F2F");  // the full-width highlight
    const QString letter = QStringLiteral("#9CDCFE/-");     // an ASCII letter's colour

    QTest::newRow("range ending at the preedit does not reach over it")
        << QStringList{"2+3 " + im} << QStringList{"0+2 " + red} << 2 << 3
        << QStringList{"0+2 " + red, "2+3 " + im};
    QTest::newRow("foreground before the preedit stays before it")
        << QStringList() << QStringList{"0+2 " + letter} << 2 << 2 << QStringList{"0+2 " + letter};
    QTest::newRow("range around the preedit is cut in two")
        << QStringList{"1+2 " + im} << QStringList{"0+3 " + red} << 1 << 2
        << QStringList{"0+1 " + red, "1+2 " + im, "3+2 " + red};
    QTest::newRow("ranges after the preedit move past it")
        << QStringList{"0+4 " + im} << QStringList{"0+1 " + letter, "3+2 " + red} << 0 << 4
        << QStringList{"0+4 " + im, "4+1 " + letter, "7+2 " + red};
    QTest::newRow("earlier tag formats of the layout are dropped, the input method's kept")
        << QStringList{"0+9 " + red, "3+1 " + im, "4+1 #000002/-", "2+4 " + letter}
        << QStringList{"0+3 " + letter} << 3 << 2 << QStringList{"0+3 " + letter, "3+1 " + im, "4+1 #000002/-"};
    QTest::newRow("preedit at the line's end")
        << QStringList{"4+2 " + im} << QStringList{"0+4 " + red} << 4 << 2
        << QStringList{"0+4 " + red, "4+2 " + im};
}

void TestPreeditFormats::around()
{
    QFETCH(QStringList, layout);
    QFETCH(QStringList, line);
    QFETCH(int, preedit_start);
    QFETCH(int, preedit_length);
    QFETCH(QStringList, expected);

    QCOMPARE(format_texts(preedit_formats::around(ranges(layout), ranges(line), preedit_start, preedit_length)),
             expected);
}

QTEST_GUILESS_MAIN(TestPreeditFormats)
#include "tst_preedit_formats.moc"
