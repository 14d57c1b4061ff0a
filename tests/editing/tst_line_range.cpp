#include <QtTest>

#include <QTextCursor>
#include <QTextDocument>

#include "editing/line_range.h"

// The lines of a selection as the line commands read them. A range that is
// a small part of the document is read line by line, a larger one from a
// copy of the whole text: rows of both kinds, and both must give every
// character as it stands.
class TestLineRange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lines_data();
    void lines();
};

namespace {

// Forty filler lines around the interesting ones make a short selection a
// small part of the document.
QString among_filler(const QString &middle)
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("filler line %1").arg(i);
    lines << middle;
    for (int i = 20; i < 40; ++i)
        lines << QStringLiteral("filler line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TestLineRange::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selection_start");
    QTest::addColumn<int>("selection_end");
    QTest::addColumn<QString>("expected");  // the lines joined by "|"

    const QString special = QStringLiteral("a\u00A0b\u2028c \U0001F600\t\u3000");
    const int middle = among_filler(QString()).indexOf(QLatin1String("filler line 20")) - 1;
    QTest::newRow("small part: one line with no-break space, U+2028, non-BMP")
        << among_filler(special) << middle + 2 << middle + 3 << special;
    QTest::newRow("small part: a line and the empty line after it")
        << among_filler(QString()) << middle - 1 << middle << "filler line 19|";
    QTest::newRow("small part: two lines, the selection ending at a line start")
        << among_filler(QStringLiteral("x\ny")) << middle + 1 << middle + 2 << "x|y";
    QTest::newRow("whole document with no-break space, U+2028, non-BMP")
        << special + QStringLiteral("\n\nz") << 0 << int(special.size()) + 3 << special + QStringLiteral("||z");
    QTest::newRow("most of a document: the last line empty")
        << QStringLiteral("one\ntwo\n") << 1 << 8 << "one|two|";
}

void TestLineRange::lines()
{
    QFETCH(QString, text);
    QFETCH(int, selection_start);
    QFETCH(int, selection_end);
    QFETCH(QString, expected);
    QTextDocument document(text);
    QTextCursor cursor(&document);
    cursor.setPosition(selection_start);
    cursor.setPosition(selection_end, QTextCursor::KeepAnchor);
    const std::optional<LineRange> range = LineRange::of_selection(cursor);
    QVERIFY(range.has_value());
    QCOMPARE(joined(range->lines(document).lines(), QLatin1Char('|')), expected);
}

QTEST_GUILESS_MAIN(TestLineRange)
#include "tst_line_range.moc"
