#include <QtTest>

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include "support/allocation_count.h"
#include "support/settle.h"
#include "view/content_width.h"
#include "view/text_area.h"

class TestContentWidth : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follows_the_widest_line();
    void widest_line_changed_with_others_data();
    void widest_line_changed_with_others();
    void widest_line_waiting_to_be_laid_out_keeps_its_width();
    void far_lines_count_once_shown();
    void wrapped_lines_leave_nothing_to_scroll();
    void wrapped_lines_of_any_script_leave_nothing_to_scroll();
    void one_change_touches_only_the_lines_it_must_data();
    void one_change_touches_only_the_lines_it_must();
};

namespace {

// A shown text area without wrapping, 600 by 300 pixels, holding `text`.
// It has its size before the text goes in, as when a file is opened (and
// its vertical scrollbar, as in the editor): a narrower view would give
// every line a layout object.
void show_with(TextArea &text, const QString &source)
{
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text.resize(600, 300);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    settle();
    text.setPlainText(source);
    settle();
}

qreal content_width(const TextArea &text)
{
    return text.document()->documentLayout()->documentSize().width();
}

// What the content must span for `line`: its text and both margins.
qreal width_for(const TextArea &text, int line)
{
    const QTextBlock block = text.document()->findBlockByNumber(line);
    text.document()->documentLayout()->blockBoundingRect(block);  // laid out if it is not
    return block.layout()->lineAt(0).naturalTextWidth() + 2 * text.document()->documentMargin();
}

// The line of `text` with the most characters (of one repeated letter).
int longest_line(const TextArea &text)
{
    int longest = 0;
    for (QTextBlock block = text.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.length() > text.document()->findBlockByNumber(longest).length())
            longest = block.blockNumber();
    }
    return longest;
}

// Selects from line `first`, column `first_column` to line `last`, column
// `last_column` (-1: the line's end).
QTextCursor lines_selected(const TextArea &text, int first, int first_column, int last, int last_column)
{
    QTextCursor cursor(text.document()->findBlockByNumber(first));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, first_column);
    const QTextBlock end = text.document()->findBlockByNumber(last);
    cursor.setPosition(end.position() + (last_column < 0 ? end.length() - 1 : last_column), QTextCursor::KeepAnchor);
    return cursor;
}
}  // namespace

// The horizontal scrollbar spans the widest line: it grows as the line
// grows, and when the line narrows or goes, it falls to the widest line left
// near it, so that the view never scrolls over nothing.
void TestContentWidth::follows_the_widest_line()
{
    QStringList lines{QString(200, QLatin1Char('w')), QString(150, QLatin1Char('w'))};
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("short");
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    QCOMPARE(content_width(text), width_for(text, 0));
    QCOMPARE(text.horizontalScrollBar()->maximum(), int(width_for(text, 0)) - text.viewport()->width());

    QTextCursor end_of_first(text.document()->firstBlock());
    end_of_first.movePosition(QTextCursor::EndOfBlock);
    text.setTextCursor(end_of_first);
    QTest::keyClicks(&text, QStringLiteral("ww"));
    settle();
    QCOMPARE(text.document()->firstBlock().length(), 203);
    QCOMPARE(content_width(text), width_for(text, 0));

    // Down to 100 characters: the second line is now the widest.
    for (int i = 0; i < 102; ++i)
        QTest::keyClick(&text, Qt::Key_Backspace);
    settle();
    QCOMPARE(text.document()->firstBlock().length(), 101);
    QCOMPARE(content_width(text), width_for(text, 1));
    QCOMPARE(text.horizontalScrollBar()->maximum(), int(width_for(text, 1)) - text.viewport()->width());

    // Both long lines deleted: only short lines are left.
    QTextCursor both(text.document());
    both.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    both.removeSelectedText();
    text.viewport()->repaint();
    settle();
    QCOMPARE(content_width(text), width_for(text, 0));
    QCOMPARE(text.horizontalScrollBar()->maximum(), 0);

    // A line of 300 characters typed into an emptied document.
    text.clear();
    settle();
    QCOMPARE(text.horizontalScrollBar()->maximum(), 0);
    QTest::keyClicks(&text, QString(300, QLatin1Char('w')));
    settle();
    QCOMPARE(content_width(text), width_for(text, 0));
    QVERIFY(text.horizontalScrollBar()->maximum() > 0);
}

void TestContentWidth::widest_line_changed_with_others_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("the widest line, last, deleted from the end of the line before") << QStringLiteral("delete last");
    QTest::newRow("a cut from mid-line to mid-line over the widest line") << QStringLiteral("cut middle");
    QTest::newRow("a paste of a wide last line, undone") << QStringLiteral("paste undone");
    QTest::newRow("the widest line and the next replaced by two short ones") << QStringLiteral("same count");
    QTest::newRow("a Return in the middle of the widest line") << QStringLiteral("split");
}

// A change of several lines that takes the widest line with it leaves the
// content as wide as a fresh view of the same text: the scrollbar neither
// scrolls over nothing nor cuts the new widest line short.
void TestContentWidth::widest_line_changed_with_others()
{
    QFETCH(QString, change);
    QStringList lines{QString(150, QLatin1Char('w')), QString(120, QLatin1Char('w'))};
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("short");
    if (change != QLatin1String("paste undone"))
        lines << QString(300, QLatin1Char('w'));
    if (change == QLatin1String("cut middle") || change == QLatin1String("same count")
        || change == QLatin1String("split")) {
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("short");
    }
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    const int widest = 12;
    const int last = text.document()->blockCount() - 1;

    if (change == QLatin1String("delete last")) {
        text.setTextCursor(lines_selected(text, last - 1, 5, last, -1));
        QTest::keyClick(&text, Qt::Key_Delete);
    } else if (change == QLatin1String("cut middle")) {
        text.setTextCursor(lines_selected(text, widest - 2, 2, widest + 2, 2));
        text.cut();
    } else if (change == QLatin1String("paste undone")) {
        text.moveCursor(QTextCursor::End);
        text.insertPlainText(QLatin1Char('\n') + QString(300, QLatin1Char('w')));
        settle();
        QVERIFY(content_width(text) > width_for(text, 0));
        text.undo();
    } else if (change == QLatin1String("same count")) {
        text.setTextCursor(lines_selected(text, widest, 0, widest + 1, -1));
        text.insertPlainText(QStringLiteral("a\nb"));
    } else {
        text.setTextCursor(lines_selected(text, widest, 140, widest, 140));
        QTest::keyClick(&text, Qt::Key_Return);
    }
    text.viewport()->repaint();
    settle();

    const int longest = longest_line(text);
    QCOMPARE(content_width(text), width_for(text, longest));
    QCOMPARE(text.horizontalScrollBar()->maximum(), int(width_for(text, longest)) - text.viewport()->width());
}

// A change that keeps the count of lines clears the widest line's layout
// until it is painted again; a change of other lines meanwhile (the
// highlighter's next line, a Return elsewhere) must not narrow the content,
// or the view would lose the cursor standing far along that line.
void TestContentWidth::widest_line_waiting_to_be_laid_out_keeps_its_width()
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << (i == 5 ? QString(300, QLatin1Char('w')) : QStringLiteral("short"));
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    const qreal wide = width_for(text, 5);
    QCOMPARE(content_width(text), wide);

    // Lines 4 to 6 written again as they are, in one edit.
    QTextCursor rewrite(text.document()->findBlockByNumber(4));
    rewrite.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    rewrite.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    rewrite.insertText(QStringLiteral("short\n") + lines[5] + QStringLiteral("\nshort"));
    QCOMPARE(text.document()->findBlockByNumber(5).layout()->lineCount(), 0);
    QTextCursor elsewhere(text.document()->findBlockByNumber(20));
    elsewhere.insertText(QStringLiteral("\n"));
    QCOMPARE(content_width(text), wide);
    settle();
    QCOMPARE(content_width(text), wide);
}

// A wide line far from the one that narrowed is not searched for; scrolled
// into view again, laid out as before, it widens the content to its width.
void TestContentWidth::far_lines_count_once_shown()
{
    const int far = ContentWidth::lines_near * 3;
    QStringList lines{QString(200, QLatin1Char('w'))};
    for (int i = 1; i <= far + 50; ++i)
        lines << (i == far ? QString(150, QLatin1Char('w')) : QStringLiteral("short"));
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    QScrollBar &scroll = *text.verticalScrollBar();
    scroll.setValue(far);  // painted, so laid out
    settle();
    const QTextBlock far_line = text.document()->findBlockByNumber(far);
    QCOMPARE(far_line.layout()->lineCount(), 1);
    scroll.setValue(0);
    settle();
    QCOMPARE(content_width(text), width_for(text, 0));

    QTextCursor cut(text.document()->firstBlock());
    cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cut.insertText(QStringLiteral("now short"));
    settle();
    QCOMPARE(content_width(text), width_for(text, 0));

    scroll.setValue(far);
    settle();
    QCOMPARE(far_line.layout()->lineCount(), 1);
    QCOMPARE(content_width(text), width_for(text, far));
    QCOMPARE(text.horizontalScrollBar()->maximum(), int(width_for(text, far)) - text.viewport()->width());
}

// Once lines wrap, no line is wider than the view: the unwrapped width of a
// line far from view, laid out before, no longer counts.
void TestContentWidth::wrapped_lines_leave_nothing_to_scroll()
{
    const int far = ContentWidth::lines_near * 3;
    QStringList lines;
    for (int i = 0; i <= far + 50; ++i)
        lines << (i == far ? QStringLiteral("word ").repeated(100) : QStringLiteral("short"));
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    QScrollBar &scroll = *text.verticalScrollBar();
    scroll.setValue(far);
    settle();
    scroll.setValue(0);
    settle();
    QVERIFY(text.horizontalScrollBar()->maximum() > 0);

    text.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    settle();
    QCOMPARE(text.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(content_width(text), width_for(text, 0));

    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    settle();
    QCOMPARE(content_width(text), width_for(text, 0));
}

// Wrapped lines are never wider than the view, whatever width or font the
// lines had before: nothing to scroll sideways.
void TestContentWidth::wrapped_lines_of_any_script_leave_nothing_to_scroll()
{
    const QString mixed = QStringLiteral("abc\tデータ ｶﾀｶﾅ 😀 שלום עולם wörd\u3000Ｆｕｌｌ ");
    TextArea text;
    show_with(text, (mixed.repeated(20) + QLatin1Char('\n')).repeated(40));
    text.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    settle();
    QFont font = text.font();
    for (int step = 0; step < 40; ++step) {
        text.resize(300 + 37 * (step % 11), 300);
        font.setPointSize(9 + step % 7);
        text.setFont(font);
        text.verticalScrollBar()->setValue(step % 5 * 20);
        settle();
        QVERIFY2(text.horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("step %1: view %2 wide, content %3")
                                .arg(step)
                                .arg(text.viewport()->width())
                                .arg(content_width(text))));
    }
}

void TestContentWidth::one_change_touches_only_the_lines_it_must_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("Backspace at the end of the widest line") << QStringLiteral("backspace");
    QTest::newRow("one edit at both ends of the document") << QStringLiteral("both ends");
    QTest::newRow("the undo of that edit") << QStringLiteral("undo both ends");
}

// Qt's plain-text layout gave every line of the document a layout object
// when its widest line narrowed, and when one edit reached from the first
// line to the last: a second and hundreds of megabytes for a large file, on
// one key. Lines off screen are neither laid out nor given one.
void TestContentWidth::one_change_touches_only_the_lines_it_must()
{
    QFETCH(QString, change);
    const int line_count = 20000;
    QStringList lines{QString(200, QLatin1Char('w'))};
    for (int i = 1; i < line_count; ++i)
        lines << QStringLiteral("short");
    TextArea text;
    show_with(text, lines.join(QLatin1Char('\n')));
    QTextCursor end_of_first(text.document()->firstBlock());
    end_of_first.movePosition(QTextCursor::EndOfBlock);
    text.setTextCursor(end_of_first);
    settle();

    const auto edit_both_ends = [&text] {
        QTextCursor cursor(text.document());
        cursor.beginEditBlock();
        cursor.insertText(QStringLiteral("# "));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" #"));
        cursor.endEditBlock();
    };
    if (change == QLatin1String("undo both ends")) {
        edit_both_ends();
        settle();
    }
    const long before = allocation_count();
    if (change == QLatin1String("backspace"))
        QTest::keyClick(&text, Qt::Key_Backspace);
    else if (change == QLatin1String("both ends"))
        edit_both_ends();
    else
        text.undo();
    text.viewport()->repaint();
    settle();
    const long made = allocation_count() - before;

    QVERIFY2(made < line_count / 4, qPrintable(QStringLiteral("%1 allocations").arg(made)));
    // The change itself is shown.
    const QString first = text.document()->firstBlock().text();
    if (change == QLatin1String("backspace"))
        QCOMPARE(first.size(), 199);
    else
        QCOMPARE(first.startsWith(QLatin1String("# ")), change == QLatin1String("both ends"));
    QCOMPARE(content_width(text), width_for(text, 0));
}

QTEST_MAIN(TestContentWidth)
#include "tst_content_width.moc"
