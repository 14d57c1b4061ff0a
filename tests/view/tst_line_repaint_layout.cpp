#include <QtTest>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "support/settle.h"
#include "view/long_line_glyphs.h"
#include "view/text_area.h"

class TestLineRepaintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void long_lines_keep_their_glyphs_data();
    void long_lines_keep_their_glyphs();
    void few_lines_keep_glyphs_the_edited_one_first();
};

void TestLineRepaintLayout::long_lines_keep_their_glyphs_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");

    QTest::newRow("ordinary line") << 80 << false;
    QTest::newRow("at the limit") << LongLineGlyphs::min_length << false;
    QTest::newRow("one past the limit") << LongLineGlyphs::min_length + 1 << true;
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

namespace {

int lines_keeping_glyphs(const QTextDocument &document)
{
    int kept = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        kept += block.layout()->cacheEnabled() ? 1 : 0;
    return kept;
}

}  // namespace

// Glyphs cost tens of bytes a character: a file of many long lines shown one
// after another must not keep them all. The line being typed in keeps its
// own whatever was shown before it, and a line that gave them up is laid out
// afresh, right.
void TestLineRepaintLayout::few_lines_keep_glyphs_the_edited_one_first()
{
    const int lines = 6;
    QString source;
    for (int line = 0; line < lines; ++line)
        source += QString(LongLineGlyphs::min_length + 100, QLatin1Char('a')) + QLatin1Char('\n');
    source += QStringLiteral("mma");
    TextArea text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 400);
    text.setPlainText(source);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();
    QTextDocument &document = *text.document();
    QCOMPARE(lines_keeping_glyphs(document), LongLineGlyphs::max_lines);

    // Typing in a long line that has no glyphs kept.
    QTextBlock edited = document.firstBlock();
    while (edited.layout()->cacheEnabled())
        edited = edited.next();
    QVERIFY(edited.blockNumber() < lines);
    QTextCursor cursor(edited);
    text.setTextCursor(cursor);
    QTest::keyClicks(&text, QStringLiteral("mm"));
    settle();

    QVERIFY(edited.layout()->cacheEnabled());
    QCOMPARE(lines_keeping_glyphs(document), LongLineGlyphs::max_lines);
    const qreal expected = document.lastBlock().layout()->lineAt(0).cursorToX(2);
    QCOMPARE(edited.layout()->lineAt(0).cursorToX(2), expected);
    // The other long lines, laid out again where they gave their glyphs up,
    // are whole and alike; laying them out keeps no more glyphs.
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    qreal x_of_50 = -1;
    for (int line = 0; line < lines; ++line) {
        const QTextBlock block = document.findBlockByNumber(line);
        if (block == edited)
            continue;
        layout->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineCount(), 1);
        QCOMPARE(block.layout()->lineAt(0).textLength(), LongLineGlyphs::min_length + 100);
        if (x_of_50 < 0)
            x_of_50 = block.layout()->lineAt(0).cursorToX(50);
        QCOMPARE(block.layout()->lineAt(0).cursorToX(50), x_of_50);
    }
    QCOMPARE(lines_keeping_glyphs(document), LongLineGlyphs::max_lines);
}

QTEST_MAIN(TestLineRepaintLayout)
#include "tst_line_repaint_layout.moc"
