#include <QtTest>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "support/settle.h"
#include "view/line_repaint_layout.h"
#include "view/kept_glyphs.h"
#include "view/text_area.h"

class TestLineRepaintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void long_lines_keep_their_glyphs_data();
    void long_lines_keep_their_glyphs();
    void few_lines_keep_glyphs_the_edited_one_first();
    void lines_around_the_cursor_keep_glyphs_data();
    void lines_around_the_cursor_keep_glyphs();
    void arriving_text_is_laid_out_when_shown();
    void a_line_being_formatted_is_not_laid_out_for_its_size();
    void last_visible_line_data();
    void last_visible_line();
    void the_last_line_is_not_laid_out_to_find_it();
};

void TestLineRepaintLayout::long_lines_keep_their_glyphs_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");

    QTest::newRow("ordinary line") << 80 << false;
    QTest::newRow("at the limit") << KeptGlyphs::min_length << false;
    QTest::newRow("one past the limit") << KeptGlyphs::min_length + 1 << true;
    QTest::newRow("minified script") << 200000 << true;
}

// Shaping a line of millions of characters takes seconds, and Qt would do it
// again for the cursor and for the paint after each key. Long lines keep their
// glyphs, and an edit still shows at once; short lines away from the cursor
// keep nothing, which would cost memory for every line ever shown.
void TestLineRepaintLayout::long_lines_keep_their_glyphs()
{
    QFETCH(int, length);
    QFETCH(bool, kept);

    TextArea text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 300);
    text.setPlainText(QString(length, QLatin1Char('a')) + QStringLiteral("\nmma\n\n\nend"));
    text.moveCursor(QTextCursor::End);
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
        source += QString(KeptGlyphs::min_length + 100, QLatin1Char('a')) + QLatin1Char('\n');
    source += QStringLiteral("mma");
    TextArea text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 400);
    text.setPlainText(source);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();
    QTextDocument &document = *text.document();
    QCOMPARE(lines_keeping_glyphs(document), KeptGlyphs::max_long_lines);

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
    QCOMPARE(lines_keeping_glyphs(document), KeptGlyphs::max_long_lines);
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
        QCOMPARE(block.layout()->lineAt(0).textLength(), KeptGlyphs::min_length + 100);
        if (x_of_50 < 0)
            x_of_50 = block.layout()->lineAt(0).cursorToX(50);
        QCOMPARE(block.layout()->lineAt(0).cursorToX(50), x_of_50);
    }
    QCOMPARE(lines_keeping_glyphs(document), KeptGlyphs::max_long_lines);
}

void TestLineRepaintLayout::lines_around_the_cursor_keep_glyphs_data()
{
    QTest::addColumn<QList<int>>("cursor_lines");
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("mid-text") << QList<int>{5} << QList<int>{4, 5, 6};
    QTest::newRow("moved down") << QList<int>{5, 8} << QList<int>{7, 8, 9};
    QTest::newRow("moved a line") << QList<int>{5, 6} << QList<int>{5, 6, 7};
    QTest::newRow("first line") << QList<int>{5, 0} << QList<int>{0, 1};
    // The very long lines beside it stay under the rule of long lines.
    QTest::newRow("beside a long line") << QList<int>{5, 13} << QList<int>{12, 13};
    QTest::newRow("in the last, long line") << QList<int>{16} << QList<int>{};
}

// A typed character or a blink of the cursor repaints the cursor's line and,
// by a pixel, the lines beside it: those keep their glyphs, laid out again
// at once if they had lost them; the lines the cursor left give them up.
void TestLineRepaintLayout::lines_around_the_cursor_keep_glyphs()
{
    QFETCH(QList<int>, cursor_lines);
    QFETCH(QList<int>, kept);

    QStringList lines;
    for (int line = 0; line < 12; ++line)
        lines << QStringLiteral("line %1 = f(x)").arg(line);
    lines << QStringLiteral("short") << QStringLiteral("short");
    for (int line = 0; line < 3; ++line)
        lines << QString(KeptGlyphs::min_length + 10, QLatin1Char('a'));
    TextArea text;
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 800);
    text.setPlainText(lines.join(QLatin1Char('\n')));
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();
    QTextDocument &document = *text.document();
    for (int line : cursor_lines) {
        text.setTextCursor(QTextCursor(document.findBlockByNumber(line)));
        settle();
    }

    QList<int> keeping;
    int long_lines_keeping = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (!block.layout()->cacheEnabled())
            continue;
        if (block.length() - 1 > KeptGlyphs::min_length)
            ++long_lines_keeping;
        else
            keeping << block.blockNumber();
    }
    QCOMPARE(keeping, kept);
    // Two of the three very long lines, laid out when shown, keep theirs.
    QCOMPARE(long_lines_keeping, KeptGlyphs::max_long_lines);
    // Painted, the lines keeping glyphs are laid out, none lost on the way.
    for (int line : kept)
        QCOMPARE(document.findBlockByNumber(line).layout()->lineCount(), 1);
}

namespace {

// A shown text area of 600 by 300 pixels holding `text`.
void show_with(TextArea &text, const QString &source)
{
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.resize(600, 300);
    text.setPlainText(source);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();
}

}  // namespace

// While a file's text arrives, a change within one line leaves that line
// without a layout (Qt lays it out at once); shown afterwards, it is laid
// out whole, and the view can scroll across all of it.
void TestLineRepaintLayout::arriving_text_is_laid_out_when_shown()
{
    TextArea text;
    show_with(text, QString());
    const QTextBlock line = text.document()->firstBlock();
    {
        // As a file's text goes in: a slice in an edit block.
        const LineRepaintLayout::TextArriving arriving(text.line_layout());
        QTextCursor cursor(text.document());
        cursor.beginEditBlock();
        cursor.insertText(QString(5000, QLatin1Char('w')));
        cursor.endEditBlock();
        QCOMPARE(line.layout()->lineCount(), 0);
    }
    text.viewport()->repaint();
    settle();
    QCOMPARE(line.layout()->lineCount(), 1);
    QCOMPARE(line.layout()->lineAt(0).textLength(), 5000);
    const qreal width = line.layout()->lineAt(0).naturalTextWidth();
    QVERIFY(text.horizontalScrollBar()->maximum() > width - text.viewport()->width() - 50);

    // Afterwards a change is laid out at once again.
    QTextCursor(text.document()).insertText(QStringLiteral("x"));
    QCOMPARE(line.layout()->lineCount(), 1);
}

// Asked for its size while a highlighter re-formats it, a line without a
// layout stays so (the new formats would drop one); every other line, and
// the same line afterwards, is laid out as usual.
void TestLineRepaintLayout::a_line_being_formatted_is_not_laid_out_for_its_size()
{
    TextArea text;
    show_with(text, QStringLiteral("first\nsecond\nthird"));
    QTextDocument &document = *text.document();
    const QTextBlock first = document.firstBlock();
    const QTextBlock second = document.findBlockByNumber(1);
    const QTextBlock third = document.findBlockByNumber(2);
    second.layout()->clearLayout();
    third.layout()->clearLayout();
    LineRepaintLayout &layout = text.line_layout();

    layout.set_line_being_formatted(second);
    QVERIFY(layout.blockBoundingRect(second).isNull());
    QCOMPARE(second.layout()->lineCount(), 0);
    QVERIFY(layout.blockBoundingRect(third).height() > 0);
    QCOMPARE(third.layout()->lineCount(), 1);

    layout.set_line_being_formatted(QTextBlock());
    QCOMPARE(layout.blockBoundingRect(second).height(), layout.blockBoundingRect(first).height());
    QCOMPARE(second.layout()->lineCount(), 1);
}

void TestLineRepaintLayout::last_visible_line_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("first_visible");  // -1: scrolled to the end

    QTest::newRow("one line") << 1 << 0;
    QTest::newRow("fewer lines than the view holds") << 5 << 0;
    QTest::newRow("top of a long text") << 500 << 0;
    QTest::newRow("middle") << 500 << 200;
    QTest::newRow("scrolled to the end") << 500 << -1;
}

// The last visible line against every line's measured place.
void TestLineRepaintLayout::last_visible_line()
{
    QFETCH(int, lines);
    QFETCH(int, first_visible);
    QStringList source;
    for (int line = 0; line < lines; ++line)
        source << QStringLiteral("line %1").arg(line);
    TextArea text;
    show_with(text, source.join(QLatin1Char('\n')));
    QScrollBar &scroll = *text.verticalScrollBar();
    scroll.setValue(first_visible < 0 ? scroll.maximum() : first_visible);
    settle();
    if (first_visible < 0)
        first_visible = scroll.maximum();
    QCOMPARE(text.first_visible_block_number(), first_visible);

    int expected = first_visible;
    QTextBlock block = text.document()->findBlockByNumber(first_visible);
    qreal top = text.cursorRect(QTextCursor(block)).top();
    for (; block.isValid() && top <= text.viewport()->height(); block = block.next()) {
        expected = block.blockNumber();
        top += text.document()->documentLayout()->blockBoundingRect(block).height();
    }
    QCOMPARE(text.last_visible_block_number(), expected);
}

// Finding the last visible line lays out no line that has no layout when
// it is the document's last (a file just opened is re-formatted next).
void TestLineRepaintLayout::the_last_line_is_not_laid_out_to_find_it()
{
    TextArea text;
    show_with(text, QString(3000, QLatin1Char('m')));
    const QTextBlock line = text.document()->firstBlock();
    line.layout()->clearLayout();
    QCOMPARE(text.last_visible_block_number(), 0);
    QCOMPARE(line.layout()->lineCount(), 0);
}

QTEST_MAIN(TestLineRepaintLayout)
#include "tst_line_repaint_layout.moc"
