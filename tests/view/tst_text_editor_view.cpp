#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"
#include "view/line_number_gutter.h"
#include "support/menu_entries.h"
#include "support/screen_rows.h"
#include "support/event_count.h"
#include "support/file_helpers.h"
#include "support/settle.h"
#include "view/status_bar.h"

using EditorAction = std::function<void(TextEditor *)>;
Q_DECLARE_METATYPE(EditorAction)

namespace {

const QString status_tail = QStringLiteral("  |  文字コード: UTF-8  |  タブ幅: 4");

// The first gutter number that is not level with its line, or which line in
// view has none; empty when every line in view has its number beside it.
QString number_not_level(TextEditor *editor, QWidget *root)
{
    const QMap<int, QRectF> painted = editor->line_numbers->painted_numbers();
    const int offset =
        editor->text->viewport()->mapTo(root, QPoint()).y() - editor->line_numbers->mapTo(root, QPoint()).y();
    const int viewport_height = editor->text->viewport()->height();
    QTextBlock block = editor->text->cursorForPosition(QPoint(0, 0)).block();
    for (; block.isValid(); block = block.next()) {
        const int top = editor->text->cursorRect(QTextCursor(block)).top();
        if (top >= viewport_height)
            break;
        const int number = block.blockNumber() + 1;
        if (!painted.contains(number))
            return QStringLiteral("line %1 has no number").arg(number);
        if (std::abs(painted.value(number).top() - (top + offset)) > 1)
            return QStringLiteral("line %1: number at %2, line at %3").arg(number).arg(painted.value(number).top()).arg(top + offset);
    }
    return QString();
}

// Sends a wheel turn to the text area as the window system would.
void turn_wheel(TextEditor *editor, QPoint angle_delta, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *viewport = editor->text->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, QPointF(viewport->mapToGlobal(at.toPoint())), QPoint(), angle_delta, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
}

}  // namespace

class TestTextEditorView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void start_up_state();
    void status_follows_every_change_data();
    void status_follows_every_change();
    void long_status_keeps_the_window_width();
    void gutter_follows_every_change_data();
    void gutter_follows_every_change();
    void gutter_paints_only_when_numbers_move_data();
    void gutter_paints_only_when_numbers_move();
    void edited_lines_paint_as_a_fresh_view();
    void menu_cut_shows_the_cursor();
    void typing_keeps_the_view_along_a_long_line();
    void wrap_off_reaches_the_widest_line();
    void wheel_scrolls_lines_data();
    void wheel_scrolls_lines();
    void scrolling_paints_the_view_once_in_colour_data();
    void scrolling_paints_the_view_once_in_colour();
    void wheel_scrolls_sideways();
    void ctrl_wheel_steps_size_data();
    void ctrl_wheel_steps_size();
    void font_size_commands_data();
    void font_size_commands();
    void wrap_switch_data();
    void wrap_switch();
    void wrap_switch_keeps_the_top_line_data();
    void wrap_switch_keeps_the_top_line();
    void new_width_lays_out_only_what_it_must_data();
    void new_width_lays_out_only_what_it_must();
    void scrollbars_look_the_same_in_both_themes();

private:
    void trigger(const QString &label);

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
};

void TestTextEditorView::initTestCase()
{
    // Qt Test pins the default resolution to 96 dpi, where the editor runs at
    // the screen's: free fonts would then measure unlike the widgets' fonts.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

void TestTextEditorView::init()
{
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
}

void TestTextEditorView::cleanup()
{
    delete root;
    root = nullptr;
}

void TestTextEditorView::trigger(const QString &label)
{
    QAction *action = menu_entries::action(root, QStringLiteral("表示"), label);
    QVERIFY2(action, qPrintable(label));
    action->trigger();
}

void TestTextEditorView::start_up_state()
{
    QCOMPARE(editor->font_size_label->text(), QStringLiteral("文字サイズ: 12"));
    QCOMPARE(editor->wrap_label->text(), QStringLiteral("折り返し: OFF"));
    QCOMPARE(editor->status_bar->text(),
             QStringLiteral("無題  |  行 1, 列 1  |  総文字数: 0") + status_tail);
    // The gutter numbers the empty document from the start.
    QCOMPARE(editor->line_numbers->line_count(), 1);
    QCOMPARE(editor->line_numbers->width_in_chars(), 4);
    QCOMPARE(editor->line_numbers->font().pointSize(), 12);
}

void TestTextEditorView::status_follows_every_change_data()
{
    QTest::addColumn<EditorAction>("action");
    QTest::addColumn<QString>("expected");

    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("menu paste") << EditorAction([face](TextEditor *e) {
        QGuiApplication::clipboard()->setText(QStringLiteral("ab\n") + face + QStringLiteral("c"));
        e->paste();
    }) << QStringLiteral("無題  |  行 2, 列 3  |  総文字数: 5");
    QTest::newRow("open: new text and path") << EditorAction([](TextEditor *e) {
        e->filename = QStringLiteral("/tmp/源/sample.py");
        e->text->setPlainText(QStringLiteral("x = 1\ny = 2\n"));
    }) << QStringLiteral("/tmp/源/sample.py  |  行 1, 列 1  |  総文字数: 12");
    QTest::newRow("mouse click") << EditorAction([face](TextEditor *e) {
        e->text->setPlainText(face + QStringLiteral("bc\ndef"));
        settle();
        QTextCursor at_c(e->text->document());
        at_c.setPosition(3);  // after the pair and b
        QTest::mouseClick(e->text->viewport(), Qt::LeftButton, {},
                          e->text->cursorRect(at_c).center() + QPoint(1, 0));
    }) << QStringLiteral("無題  |  行 1, 列 3  |  総文字数: 7");
    QTest::newRow("cursor moved by a command") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(QStringLiteral("one\ntwo\nthree"));
        e->text->moveCursor(QTextCursor::End);
    }) << QStringLiteral("無題  |  行 3, 列 6  |  総文字数: 13");
    QTest::newRow("menu clear") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(QStringLiteral("one\ntwo"));
        e->clear_text();
    }) << QStringLiteral("無題  |  行 1, 列 1  |  総文字数: 0");
    QTest::newRow("menu undo") << EditorAction([](TextEditor *e) {
        e->text->insertPlainText(QStringLiteral("abc"));
        e->text->insertPlainText(QStringLiteral("\nd"));
        e->undo();
    }) << QStringLiteral("無題  |  行 1, 列 4  |  総文字数: 3");
    // The cursor ends where it stood, so Qt reports no move of it; the
    // change itself was reported with the cursor still elsewhere.
    QTest::newRow("menu undo of a typed-over selection") << EditorAction([](TextEditor *e) {
        QTest::keyClicks(e->text, QStringLiteral("abc"));
        QTest::keyClick(e->text, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(e->text, QStringLiteral("x"));
        e->undo();
    }) << QStringLiteral("無題  |  行 1, 列 4  |  総文字数: 3");
    QTest::newRow("menu redo of it") << EditorAction([](TextEditor *e) {
        QTest::keyClicks(e->text, QStringLiteral("abc"));
        QTest::keyClick(e->text, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(e->text, QStringLiteral("x"));
        e->undo();
        e->redo();
    }) << QStringLiteral("無題  |  行 1, 列 4  |  総文字数: 3");
    // An open counts the new text's characters without reading back its
    // lines when the file has no character beyond the BMP.
    const auto file_with = [this](const QString &name, const QString &text) {
        const QString path = folder.filePath(name);
        if (!test_files::put_bytes(path, text.toUtf8()))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const QString with_pairs = file_with(QStringLiteral("pairs.py"), QStringLiteral("a") + face + QStringLiteral("\n") + face
                                                                        + QStringLiteral("b\n"));
    QTest::newRow("open of a file with pairs") << EditorAction([this, with_pairs](TextEditor *e) {
        dialogs.open_paths.enqueue(with_pairs);
        e->open_file();
    }) << with_pairs + QStringLiteral("  |  行 3, 列 1  |  総文字数: 6");
    const QString without_pairs = file_with(QStringLiteral("plain.py"), QStringLiteral("全角\nab\n"));
    QTest::newRow("open of a file without pairs, then one typed") << EditorAction([this, without_pairs, face](TextEditor *e) {
        dialogs.open_paths.enqueue(without_pairs);
        e->open_file();
        QTextCursor end(e->text->document());
        end.movePosition(QTextCursor::End);
        end.insertText(face + QStringLiteral("\n") + face);
    }) << without_pairs + QStringLiteral("  |  行 4, 列 2  |  総文字数: 9");
    QTest::newRow("change away from the cursor") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(QStringLiteral("abc"));
        QTextCursor end(e->text->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("def"));
    }) << QStringLiteral("無題  |  行 1, 列 1  |  総文字数: 6");
}

// No key is released in the text area: the status bar must follow anyway.
void TestTextEditorView::status_follows_every_change()
{
    QFETCH(EditorAction, action);
    QFETCH(QString, expected);

    action(editor);
    QCOMPARE(editor->status_bar->text(), expected + status_tail);
}

// A path longer than the window is cut at the window's edge: the window
// keeps its width, and the text area its laid-out lines.
void TestTextEditorView::long_status_keeps_the_window_width()
{
    settle();
    const int window_width = root->width();
    const int text_width = editor->text->viewport()->width();
    editor->filename = QStringLiteral("/tmp/") + QStringLiteral("長いフォルダ名/").repeated(60) + QStringLiteral("a.py");
    editor->text->setPlainText(QStringLiteral("x = 1\n").repeated(50));
    settle();
    QVERIFY(editor->status_bar->text().startsWith(*editor->filename));
    QVERIFY(editor->status_bar->fontMetrics().horizontalAdvance(editor->status_bar->text()) > window_width);
    QCOMPARE(root->width(), window_width);
    QCOMPARE(editor->text->viewport()->width(), text_width);
    QCOMPARE(editor->status_bar->width(), root->centralWidget()->width());
}

void TestTextEditorView::gutter_follows_every_change_data()
{
    QTest::addColumn<EditorAction>("action");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("chars");

    QTest::newRow("menu paste of three lines") << EditorAction([](TextEditor *e) {
        QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc\n"));
        e->paste();
    }) << 4 << 4;
    QTest::newRow("open of 1,000 lines") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(screen_rows::numbered_lines(1000));
    }) << 1000 << 5;
    QTest::newRow("paste past 9,999 lines") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(screen_rows::numbered_lines(9999));
        QGuiApplication::clipboard()->setText(QStringLiteral("\n"));
        e->paste();
    }) << 10000 << 6;
    QTest::newRow("menu clear") << EditorAction([](TextEditor *e) {
        e->text->setPlainText(screen_rows::numbered_lines(1000));
        e->clear_text();
    }) << 1 << 4;
    QTest::newRow("menu undo") << EditorAction([](TextEditor *e) {
        e->text->insertPlainText(QStringLiteral("a\nb"));
        e->text->insertPlainText(QStringLiteral("\nc"));
        e->undo();
    }) << 2 << 4;
}

void TestTextEditorView::gutter_follows_every_change()
{
    QFETCH(EditorAction, action);
    QFETCH(int, lines);
    QFETCH(int, chars);

    action(editor);
    QCOMPARE(editor->line_numbers->line_count(), lines);
    QCOMPARE(editor->line_numbers->width_in_chars(), chars);
    settle();
    QCOMPARE(editor->line_numbers->width(), editor->line_numbers->width_in_pixels());
    // The painted numbers are those of the lines now in view.
    const int first = editor->text->cursorForPosition(QPoint(0, 0)).blockNumber() + 1;
    QCOMPARE(editor->line_numbers->painted_numbers().firstKey(), first);
    QVERIFY(editor->line_numbers->painted_numbers().lastKey() <= lines);
}

void TestTextEditorView::gutter_paints_only_when_numbers_move_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<EditorAction>("action");
    QTest::addColumn<bool>("numbers_move");

    const auto keys = [](const QString &text) {
        return EditorAction([text](TextEditor *e) { QTest::keyClicks(e->text, text); });
    };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return EditorAction([key, modifiers](TextEditor *e) { QTest::keyClick(e->text, key, modifiers); });
    };
    QTest::newRow("a typed character") << false << keys(QStringLiteral("x")) << false;
    QTest::newRow("a typed character, lines wrapped") << true << keys(QStringLiteral("x")) << false;
    QTest::newRow("the cursor a line down") << false << key(Qt::Key_Down) << false;
    QTest::newRow("a selection") << false << key(Qt::Key_Right, Qt::ShiftModifier) << false;
    QTest::newRow("Return") << false << key(Qt::Key_Return) << true;
    QTest::newRow("Backspace joining two lines") << false << key(Qt::Key_Backspace) << true;
    QTest::newRow("a wheel step") << false << EditorAction([](TextEditor *e) { turn_wheel(e, QPoint(0, -120)); })
                                  << true;
    // The scroll bar that shows under a long line takes height from the
    // view: the number of a line now under it goes.
    QTest::newRow("a line longer than the view") << false << keys(QStringLiteral("long ").repeated(60)) << true;
    // The line grows to two display lines and pushes the lines below down.
    QTest::newRow("typing that wraps its line") << true << keys(QStringLiteral("wrap ").repeated(60)) << true;
}

// A typed character or a cursor's move repaints part of the text area only;
// the numbers beside it stay where they are and are not painted again. What
// moves lines repaints them, level with their lines.
void TestTextEditorView::gutter_paints_only_when_numbers_move()
{
    QFETCH(bool, wrapped);
    QFETCH(EditorAction, action);
    QFETCH(bool, numbers_move);

    editor->text->setPlainText(screen_rows::numbered_lines(300));
    if (wrapped)
        trigger(QStringLiteral("折り返し ON"));
    QCOMPARE(editor->wrap_mode, wrapped);
    QTextCursor cursor(editor->text->document()->findBlockByNumber(5));
    editor->text->setTextCursor(cursor);
    editor->text->setFocus();
    settle();
    settle();
    QCOMPARE(number_not_level(editor, root), QString());

    EventCount paints(QEvent::Paint);
    editor->line_numbers->installEventFilter(&paints);
    action(editor);
    settle();
    settle();
    QCOMPARE(paints.count > 0, numbers_move);
    QCOMPARE(number_not_level(editor, root), QString());
}

// The lines around the cursor keep their shaped glyphs between paints: after
// typing that re-colours them and moves the cursor among them, the view
// shows what a fresh view of the same text shows.
void TestTextEditorView::edited_lines_paint_as_a_fresh_view()
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("value_%1 = compute(%1, 'x')  # 全角 step").arg(i);
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    editor->change_language(QStringLiteral("python"));
    editor->text->setTextCursor(QTextCursor(editor->text->document()->findBlockByNumber(5)));
    editor->text->setFocus();
    settle();
    QTest::keyClicks(editor->text, QStringLiteral("x = \"\"\"ab"));
    QTest::keyClick(editor->text, Qt::Key_Down);
    QTest::keyClicks(editor->text, QStringLiteral("cd"));
    QTest::keyClick(editor->text, Qt::Key_Up);
    QTest::keyClick(editor->text, Qt::Key_End);
    QTest::keyClick(editor->text, Qt::Key_Backspace);
    // Characters beyond ASCII, as the keyboard sends them.
    const auto type = [this](const QString &text) {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, editor->text, Qt::Key_unknown, QString(character), Qt::NoModifier);
    };
    type(QStringLiteral("\"\"\" ✓"));
    QTest::keyClick(editor->text, Qt::Key_Up);
    type(QStringLiteral("ｶﾀｶﾅ"));
    settle();
    editor->text->clearFocus();
    settle();
    const QImage shown = editor->text->viewport()->grab().toImage();

    QMainWindow fresh_root;
    TextEditor fresh(&fresh_root, &dialogs);
    fresh.text->setPlainText(editor->text->toPlainText());
    fresh.change_language(QStringLiteral("python"));
    fresh_root.resize(root->size());
    fresh_root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh_root));
    fresh.text->clearFocus();
    settle();
    QCOMPARE(fresh.text->viewport()->size(), editor->text->viewport()->size());
    QVERIFY(shown == fresh.text->viewport()->grab().toImage());
}

// A cut from the menu leaves the cursor where the selection began, in view,
// as Ctrl+X does.
void TestTextEditorView::menu_cut_shows_the_cursor()
{
    const QString wide(300, QLatin1Char('w'));
    editor->text->setPlainText(wide + QStringLiteral("\nshort\n") + QString(400, QLatin1Char('w')));
    QTextCursor selection(editor->text->document()->findBlockByNumber(1));
    selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    settle();
    editor->text->setTextCursor(selection);
    settle();
    QVERIFY(editor->text->horizontalScrollBar()->value() > 0);

    QAction *cut = menu_entries::action(root, QStringLiteral("編集"), QStringLiteral("切り取り"));
    QVERIFY(cut);
    cut->trigger();
    settle();
    QCOMPARE(editor->text->toPlainText(), wide + QLatin1Char('\n'));
    QVERIFY(editor->text->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(editor->text->horizontalScrollBar()->value(), 0);
    QVERIFY(editor->text->viewport()->rect().contains(editor->text->cursorRect()));
}

// A key that re-colours the lines after it, typed far along the widest
// line, leaves the view where it was: the content keeps its width while the
// changed lines are laid out again.
void TestTextEditorView::typing_keeps_the_view_along_a_long_line()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << (i == 10 ? QStringLiteral("value = ") + QString(300, QLatin1Char('w')) : QStringLiteral("x = %1").arg(i));
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    editor->change_language(QStringLiteral("python"));
    editor->text->setFocus();
    settle();
    QTextCursor end_of_long(editor->text->document()->findBlockByNumber(10));
    end_of_long.movePosition(QTextCursor::EndOfBlock);
    editor->text->setTextCursor(end_of_long);
    settle();
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(editor->text, Qt::Key_Left);
    settle();
    const int along = editor->text->horizontalScrollBar()->value();
    QVERIFY(along > 0);

    QTest::keyClicks(editor->text, QStringLiteral("\"\"\""));
    settle();
    QCOMPARE(editor->text->document()->findBlockByNumber(10).length(), 8 + 300 + 3 + 1);
    QCOMPARE(editor->text->horizontalScrollBar()->value(), along);
}

// Turning wrapping off with the view scrolled down a long wrapped line:
// Qt's scrollbar update reads the content's width, then moves the view to
// fit the shorter document, which lays wider lines out; the width they give
// must stay the horizontal scrollbar's. (The fixture's lines of mixed
// scripts, at this window size and scrolled six lines down, make Qt do it
// in that order; a random session found it.)
void TestTextEditorView::wrap_off_reaches_the_widest_line()
{
    editor->toggle_wrap(true);
    root->resize(501, 738);
    settle();
    dialogs.open_paths.enqueue(QStringLiteral(TEST_DATA_DIR "/view/wide_mixed_lines.txt"));
    editor->open_file();
    settle();
    QTextCursor far_along(editor->text->document()->findBlockByNumber(3));
    far_along.setPosition(far_along.position() + 389);
    editor->text->setTextCursor(far_along);
    editor->text->verticalScrollBar()->setValue(6);
    settle();

    editor->toggle_wrap(false);
    settle();
    const qreal content = editor->text->document()->documentLayout()->documentSize().width();
    const QTextBlock widest = editor->text->document()->findBlockByNumber(3);
    QVERIFY(content > widest.layout()->lineAt(0).naturalTextWidth());
    QCOMPARE(editor->text->horizontalScrollBar()->maximum(), int(content) - editor->text->viewport()->width());
}

void TestTextEditorView::wheel_scrolls_lines_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("lines");

    QTest::newRow("notch away: one line up") << QList<int>{120} << -1;
    QTest::newRow("notch toward: one line down") << QList<int>{-120} << 1;
    QTest::newRow("two notches away") << QList<int>{240} << -2;
    QTest::newRow("one and a half notches away") << QList<int>{180} << -1;
    QTest::newRow("half a notch scrolls nothing") << QList<int>{60} << 0;
    QTest::newRow("just under a notch toward") << QList<int>{-119} << 0;
    QTest::newRow("touchpad: twelve of +10") << QVector<int>(12, 10).toList() << -1;
    QTest::newRow("touchpad: three of -40") << QList<int>{-40, -40, -40} << 1;
    QTest::newRow("touchpad: turning back") << QList<int>{100, -100, -20} << 1;
}

void TestTextEditorView::wheel_scrolls_lines()
{
    QFETCH(QList<int>, deltas);
    QFETCH(int, lines);

    editor->text->setPlainText(screen_rows::numbered_lines(500));
    QScrollBar *bar = editor->text->verticalScrollBar();
    bar->setValue(100);
    settle();
    const int first_number = editor->line_numbers->painted_numbers().firstKey();

    for (int delta : deltas)
        turn_wheel(editor, QPoint(0, delta));
    settle();
    // The text area's own wheel handling (three lines a notch) did not run.
    QCOMPARE(bar->value(), 100 + lines);
    QCOMPARE(editor->line_numbers->painted_numbers().firstKey(), first_number + lines);
    QCOMPARE(editor->font_size, 12);
}


void TestTextEditorView::scrolling_paints_the_view_once_in_colour_data()
{
    QTest::addColumn<int>("lines_per_step");
    QTest::newRow("a wheel step") << 3;
    QTest::newRow("more than a page") << 40;
}

// Lines that scroll into view are coloured before the view is painted:
// coloured from inside the paint, each asked for another paint. Every line
// shown after a step is coloured.
void TestTextEditorView::scrolling_paints_the_view_once_in_colour()
{
    QFETCH(int, lines_per_step);
    QString source;
    for (int i = 0; i < 1500; ++i)
        source += QStringLiteral("def f%1(x):  # 全角\n    return x + 1\n").arg(i);
    editor->text->setPlainText(source);
    editor->change_language(QStringLiteral("python"));
    settle();
    settle();
    EventCount paints(QEvent::Paint);
    editor->text->viewport()->installEventFilter(&paints);
    const int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        editor->text->verticalScrollBar()->setValue(step * lines_per_step);
        settle();
        settle();
        const QTextBlock last = editor->text->document()->findBlockByNumber(editor->text->last_visible_block_number());
        QVERIFY2(!last.layout()->formats().isEmpty(), qPrintable(QStringLiteral("step %1").arg(step)));
    }
    QCOMPARE(paints.count, steps);
}

void TestTextEditorView::wheel_scrolls_sideways()
{
    editor->text->setPlainText(QStringLiteral("x").repeated(1000) + QStringLiteral("\nshort"));
    QScrollBar *bar = editor->text->horizontalScrollBar();
    bar->setValue(300);
    QScrollBar *vertical = editor->text->verticalScrollBar();
    const int vertical_value = vertical->value();
    const qreal column = QFontMetricsF(editor->text->font()).horizontalAdvance(QLatin1Char('0'));

    turn_wheel(editor, QPoint(120, 0));  // to the left
    QCOMPARE(bar->value(), 300 - int(std::lround(column)));
    turn_wheel(editor, QPoint(-240, 0));
    QCOMPARE(bar->value(), 300 - int(std::lround(column)) + int(std::lround(2 * column)));
    turn_wheel(editor, QPoint(60, 0));
    QCOMPARE(bar->value(), 300 - int(std::lround(column)) + int(std::lround(2 * column)));
    QCOMPARE(vertical->value(), vertical_value);
}

void TestTextEditorView::ctrl_wheel_steps_size_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");

    QTest::newRow("notch away enlarges") << 12 << 120 << 13;
    QTest::newRow("three notches away enlarge by one") << 12 << 360 << 13;
    QTest::newRow("notch toward reduces") << 12 << -120 << 11;
    QTest::newRow("zero reduces") << 12 << 0 << 11;
    QTest::newRow("small delta away enlarges") << 12 << 10 << 13;
    QTest::newRow("largest stays") << 40 << 120 << 40;
    QTest::newRow("smallest stays") << 8 << -120 << 8;
}

void TestTextEditorView::ctrl_wheel_steps_size()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, expected);

    editor->text->setPlainText(screen_rows::numbered_lines(500));
    editor->set_font_size(start);
    QScrollBar *bar = editor->text->verticalScrollBar();
    bar->setValue(100);

    turn_wheel(editor, QPoint(0, delta), Qt::ControlModifier);
    QCOMPARE(editor->font_size, expected);
    QCOMPARE(editor->font_size_label->text(), QStringLiteral("文字サイズ: %1").arg(expected));
    QCOMPARE(bar->value(), 100);
}

void TestTextEditorView::font_size_commands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<EditorAction>("action");
    QTest::addColumn<int>("expected");

    const auto menu = [this](const QString &label) {
        return EditorAction([this, label](TextEditor *) { trigger(label); });
    };
    const auto ctrl_key = [](Qt::Key key) {
        return EditorAction([key](TextEditor *e) {
            QTest::keyClick(e->text, key, Qt::ControlModifier);
        });
    };
    QTest::newRow("menu enlarge") << 12 << menu(QStringLiteral("文字サイズを拡大")) << 13;
    QTest::newRow("menu reduce") << 12 << menu(QStringLiteral("文字サイズを縮小")) << 11;
    QTest::newRow("menu reset from 30") << 30 << menu(QStringLiteral("文字サイズを標準に戻す")) << 12;
    QTest::newRow("menu enlarge at the largest") << 40 << menu(QStringLiteral("文字サイズを拡大")) << 40;
    QTest::newRow("menu reduce at the smallest") << 8 << menu(QStringLiteral("文字サイズを縮小")) << 8;
    QTest::newRow("ctrl plus") << 12 << ctrl_key(Qt::Key_Plus) << 13;
    QTest::newRow("ctrl equals") << 39 << ctrl_key(Qt::Key_Equal) << 40;
    QTest::newRow("ctrl minus") << 9 << ctrl_key(Qt::Key_Minus) << 8;
    QTest::newRow("ctrl 0 from 30") << 30 << ctrl_key(Qt::Key_0) << 12;
    QTest::newRow("set below the smallest")
        << 12 << EditorAction([](TextEditor *e) { e->set_font_size(3); }) << 8;
    QTest::newRow("set above the largest")
        << 12 << EditorAction([](TextEditor *e) { e->set_font_size(400); }) << 40;
}

void TestTextEditorView::font_size_commands()
{
    QFETCH(int, start);
    QFETCH(EditorAction, action);
    QFETCH(int, expected);

    editor->text->setPlainText(QStringLiteral("\tx\n") + screen_rows::numbered_lines(1200));
    editor->set_font_size(start);
    editor->text->setFocus();
    action(editor);
    settle();

    QCOMPARE(editor->font_size, expected);
    QCOMPARE(editor->editor_font.pointSize(), expected);
    QCOMPARE(editor->line_number_font.pointSize(), expected);
    QCOMPARE(editor->text->font().pointSize(), expected);
    QCOMPARE(editor->line_numbers->font().pointSize(), expected);
    QCOMPARE(editor->font_size_label->text(), QStringLiteral("文字サイズ: %1").arg(expected));

    // Tab stops four blanks of the new size apart, as set and as laid out.
    QVERIFY(std::abs(editor->text->tabStopDistance()
                     - 4 * QFontMetricsF(editor->editor_font).horizontalAdvance(QLatin1Char(' ')))
            < 0.01);
    const qreal blank = QFontMetricsF(editor->text->font()).horizontalAdvance(QLatin1Char(' '));
    QTextCursor line_start(editor->text->document());
    QTextCursor after_tab(editor->text->document());
    after_tab.setPosition(1);
    const int tab_pixels =
        editor->text->cursorRect(after_tab).left() - editor->text->cursorRect(line_start).left();
    QVERIFY2(std::abs(tab_pixels - 4 * blank) <= 1,
             qPrintable(QStringLiteral("%1 vs %2").arg(tab_pixels).arg(4 * blank)));

    // The gutter is five characters of the new size wide for 1,201 lines.
    QCOMPARE(editor->line_numbers->width_in_chars(), 5);
    const qreal digit = QFontMetricsF(editor->line_numbers->font()).horizontalAdvance(QLatin1Char('0'));
    QCOMPARE(editor->line_numbers->width(),
             int(std::ceil(5 * digit)) + 2 * LineNumberGutter::inner_margin);
}

void TestTextEditorView::wrap_switch_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("wrapped");

    QTest::newRow("on") << QStringList{QStringLiteral("折り返し ON")} << true;
    QTest::newRow("on twice") << QStringList{QStringLiteral("折り返し ON"), QStringLiteral("折り返し ON")}
                              << true;
    QTest::newRow("on then off")
        << QStringList{QStringLiteral("折り返し ON"), QStringLiteral("折り返し OFF")} << false;
    QTest::newRow("off while off") << QStringList{QStringLiteral("折り返し OFF")} << false;
}

void TestTextEditorView::wrap_switch()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, wrapped);

    const QString long_line = QStringLiteral("word ").repeated(100);
    editor->text->setPlainText(long_line + QStringLiteral("\nshort"));
    for (const QString &choice : choices)
        trigger(choice);
    settle();

    QCOMPARE(editor->wrap_mode, wrapped);
    QCOMPARE(editor->wrap_label->text(),
             wrapped ? QStringLiteral("折り返し: ON") : QStringLiteral("折り返し: OFF"));
    QCOMPARE(editor->text->document()->firstBlock().lineCount() > 1, wrapped);
    // Wrapped lines leave nothing to scroll sideways.
    QCOMPARE(editor->text->horizontalScrollBar()->maximum() == 0, wrapped);
    // Only the display changes.
    QCOMPARE(editor->text->toPlainText(), long_line + QStringLiteral("\nshort"));
    QCOMPARE(editor->line_numbers->line_count(), 2);
    // The second number follows its line down when the first one wraps.
    const QTextBlock second = editor->text->document()->firstBlock().next();
    const int second_top = editor->text->cursorRect(QTextCursor(second)).top();
    const QRectF painted = editor->line_numbers->painted_numbers().value(2);
    const int viewport_offset =
        editor->text->viewport()->mapTo(root, QPoint()).y() - editor->line_numbers->mapTo(root, QPoint()).y();
    QVERIFY(std::abs(painted.top() - (second_top + viewport_offset)) <= 1);
}

void TestTextEditorView::wrap_switch_keeps_the_top_line_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("on, at the start") << 0 << QStringList{QStringLiteral("折り返し ON")};
    QTest::newRow("on, further down") << 500 << QStringList{QStringLiteral("折り返し ON")};
    QTest::newRow("on then off, further down")
        << 500 << QStringList{QStringLiteral("折り返し ON"), QStringLiteral("折り返し OFF")};
}

// Wrapping changes only the display: the view keeps its top line, though
// the cursor stands elsewhere (at the end, after a file is opened).
void TestTextEditorView::wrap_switch_keeps_the_top_line()
{
    QFETCH(int, top);
    QFETCH(QStringList, choices);
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("line %1 ").arg(i) + QStringLiteral("word ").repeated(i % 3 == 0 ? 60 : 2);
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    settle();
    editor->text->place_cursor(editor->text->document()->characterCount() - 1,
                               {top, 0});
    settle();
    QCOMPARE(editor->text->first_visible_block_number(), top);

    for (const QString &choice : choices) {
        trigger(choice);
        settle();
        QCOMPARE(editor->text->first_visible_block_number(), top);
    }
    QCOMPARE(editor->text->textCursor().position(), editor->text->document()->characterCount() - 1);
}

// Without wrapping a new width leaves the lines as laid out: Qt would lay
// the whole document out again, with a layout object for every line. The
// content stays as wide as its widest line (no scrollbar over nothing when
// the lines are short), and with wrapping the lines wrap anew.
void TestTextEditorView::new_width_lays_out_only_what_it_must_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("change");  // of the text area's width, in pixels
    QTest::addColumn<bool>("long_first_line");
    QTest::newRow("no wrap, wider") << false << 200 << true;
    QTest::newRow("no wrap, narrower") << false << -300 << true;
    QTest::newRow("no wrap, narrower, short lines") << false << -300 << false;
    QTest::newRow("wrap, narrower") << true << -200 << true;
}

void TestTextEditorView::new_width_lays_out_only_what_it_must()
{
    QFETCH(bool, wrap);
    QFETCH(int, change);
    QFETCH(bool, long_first_line);
    editor->toggle_wrap(wrap);
    if (change > 0)
        editor->text->resize(editor->text->width() - change, editor->text->height());
    const QString first_line = long_first_line ? QStringLiteral("word ").repeated(300) : QStringLiteral("short");
    editor->text->setPlainText(first_line + QStringLiteral("\nshort").repeated(2000));
    settle();
    const QTextBlock first = editor->text->document()->firstBlock();
    const int lines_before = first.layout()->lineCount();
    QVERIFY(lines_before > 0);
    const int horizontal_range = editor->text->horizontalScrollBar()->maximum();
    QCOMPARE(horizontal_range > 0, long_first_line && !wrap);

    // The text area at once (in the window, its layout would do it at the
    // next turn of the event loop, with a paint after it).
    editor->text->resize(editor->text->width() + change, editor->text->height());
    if (wrap) {
        settle();
        QVERIFY2(first.layout()->lineCount() > lines_before, qPrintable(QString::number(first.layout()->lineCount())));
    } else {
        // Still laid out, before any paint: Qt's new layout of the whole
        // document would have cleared every line.
        QCOMPARE(first.layout()->lineCount(), 1);
        QCOMPARE(editor->text->horizontalScrollBar()->maximum(), long_first_line ? horizontal_range - change : 0);
    }
}

// The text area's palette carries the theme's colours; its scrollbars and
// the square between them must not take them.
void TestTextEditorView::scrollbars_look_the_same_in_both_themes()
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QString(400, QLatin1Char('x'));
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    editor->text->verticalScrollBar()->setValue(100);
    editor->text->horizontalScrollBar()->setValue(200);
    QVERIFY(editor->text->cornerWidget() && editor->text->cornerWidget()->isVisible());
    const auto pictures = [this] {
        QApplication::processEvents();
        return QVector<QImage>{editor->text->verticalScrollBar()->grab().toImage(),
                               editor->text->horizontalScrollBar()->grab().toImage(),
                               editor->text->cornerWidget()->grab().toImage()};
    };
    const QVector<QImage> dark = pictures();
    const QColor dark_background = editor->text->palette().color(QPalette::Base);
    editor->set_light_theme();
    QVERIFY(editor->text->palette().color(QPalette::Base) != dark_background);
    const QVector<QImage> light = pictures();
    QCOMPARE(light.size(), dark.size());
    for (int i = 0; i < dark.size(); ++i) {
        QVERIFY(!dark[i].isNull());
        QVERIFY2(light[i] == dark[i], qPrintable(QStringLiteral("part %1 changed").arg(i)));
    }

    // A new palette of the application still reaches them, also one that
    // changes only colours the theme sets on the text area; the text area
    // keeps the theme's.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([before] { QApplication::setPalette(before); });
    const QColor text_base = editor->text->palette().color(QPalette::Base);
    QPalette changed = before;
    changed.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    changed.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(changed);
    QCOMPARE(editor->text->cornerWidget()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QCOMPARE(editor->text->verticalScrollBar()->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    QCOMPARE(editor->text->palette().color(QPalette::Base), text_base);
}

QTEST_MAIN(TestTextEditorView)
#include "tst_text_editor_view.moc"
