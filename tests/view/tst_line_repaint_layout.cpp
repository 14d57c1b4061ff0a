#include <QtTest>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "support/settle.h"
#include "view/line_repaint_layout.h"
#include "view/text_area.h"

class TestLineRepaintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void long_lines_keep_their_glyphs_data();
    void long_lines_keep_their_glyphs();
};

void TestLineRepaintLayout::long_lines_keep_their_glyphs_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");

    QTest::newRow("ordinary line") << 80 << false;
    QTest::newRow("at the limit") << LineRepaintLayout::glyph_cache_length << false;
    QTest::newRow("one past the limit") << LineRepaintLayout::glyph_cache_length + 1 << true;
    QTest::newRow("minified script") << 200000 << true;
}

// Shaping a line of millions of characters takes seconds, and Qt would do it
// again for the cursor and for the paint after each key. Long lines keep their
// glyphs, and an edit still shows at once; short lines keep nothing, which
// would cost memory for every line ever shown.
void TestLineRepaintLayout::long_lines_keep_their_glyphs()
{
    QFETCH(int, length);
    QFETCH(bool, kept);

    TextArea text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 300);
    text.setPlainText(QString(length, QLatin1Char('a')) + QStringLiteral("\nmma"));
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();

    const QTextBlock line = text.document()->firstBlock();
    QCOMPARE(line.layout()->cacheEnabled(), kept);
    QCOMPARE(line.next().layout()->cacheEnabled(), false);
    text.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&text, QStringLiteral("mm"));
    settle();

    QCOMPARE(line.text().left(3), QStringLiteral("mma"));
    QCOMPARE(line.layout()->lineCount(), 1);
    // The new characters are laid out: glyphs kept from before the edit
    // would put the end of "mm" where "aa" ended. The short line below has
    // the same start and is laid out afresh each time.
    QCOMPARE(line.layout()->lineAt(0).textLength(), length + 2);
    const qreal short_x = line.next().layout()->lineAt(0).cursorToX(2);
    QCOMPARE(line.layout()->lineAt(0).cursorToX(2), short_x);
    // A line only grows by typing: one that kept its glyphs still does.
    if (kept)
        QVERIFY(line.layout()->cacheEnabled());

    // Zoomed, the kept glyphs give way to the new size's.
    QFont bigger = text.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    text.setFont(bigger);
    settle();
    const qreal zoomed = line.next().layout()->lineAt(0).cursorToX(2);
    QVERIFY(zoomed > short_x * 1.5);
    QCOMPARE(line.layout()->lineAt(0).cursorToX(2), zoomed);
}

QTEST_MAIN(TestLineRepaintLayout)
#include "tst_line_repaint_layout.moc"
