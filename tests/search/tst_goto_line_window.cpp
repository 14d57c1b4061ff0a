/*
 * Drives the go-to-line window through menu actions, key and mouse events and an input method, and
 * reads the outcome from the editor's cursor, selection, pixels and clipboard. Each row gets a
 * fresh editor, and open_window hands back the newest window. A jump destroys the window by a
 * deferred delete, so the tests send those events by hand before they check a QPointer. The later
 * tests concern a selection that the text area keeps apart from its cursor: a jump leaves it shown
 * and in use until some action ends it.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include "app/text_editor.h"
#include "colour/theme_colours.h"
#include "search/goto_line_window.h"
#include "support/editor_fixture.h"
#include "support/menu_entries.h"
#include "view/text_area.h"

// The go-to-line window end to end: real widgets on a real editor.
class TestGotoLineWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void opening_returns_at_once_and_takes_the_input();
    void every_request_opens_another();
    void jump_data();
    void jump();
    void jump_by_button_and_by_return_data();
    void jump_by_button_and_by_return();
    void close_button_just_destroys_it();
    void jump_keeps_the_selection_data();
    void jump_keeps_the_selection();
    void kept_selection_ends_data();
    void kept_selection_ends();
    void application_keys_act_in_the_window();

private:
    GotoLineWindow *open_window();
    QList<GotoLineWindow *> windows() const;

    // Replaced for each test row by init and cleanup; the editor pointer below is taken from it
    // and must not outlive it.
    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestGotoLineWindow::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    // Later steps send keys and read pixels, which need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(fixture->root));
}

void TestGotoLineWindow::cleanup()
{
    fixture.reset();
    editor = nullptr;
}

QList<GotoLineWindow *> TestGotoLineWindow::windows() const
{
    QList<GotoLineWindow *> found;
    for (GotoLineWindow *window : fixture->root->findChildren<GotoLineWindow *>()) {
        // A closed window stays a child of the root until its deferred delete is carried out, so
        // hidden ones are passed over.
        if (window->isVisible())
            found << window;
    }
    return found;
}

// Through the Search menu; the newest window.
namespace {

// Fifty lines "line 1" to "line 50", the first word of the first line
// selected, then a jump to line 30.
void jump_with_selection(TextEditor *editor, GotoLineWindow *window)
{
    // The anchor stays at 0 and the cursor goes to 4, which selects "line". The caller has to fill
    // the text and open the window first.
    QTextCursor cursor = editor->text->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);
    QTest::keyClicks(window->entry(), QStringLiteral("30"));
    QTest::keyClick(window->entry(), Qt::Key_Return);
    // The window goes by a deferred delete, which waits for a return to the event loop; sending it
    // here makes it happen before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether the first word of the first line shows in the selection colour.
bool selected_pixels_of_first_word(TextEditor *editor)
{
    // Lets pending updates take effect before the grab. The first line has to be scrolled into
    // view by the caller, since just the visible viewport is grabbed.
    QApplication::processEvents();
    const QImage view = editor->text->viewport()->grab().toImage();
    QTextCursor start(editor->text->document());
    QTextCursor end = start;
    end.setPosition(4);
    const QRect first = editor->text->cursorRect(start);
    // cursorRect is in viewport coordinates, as is the grabbed image. A QRect built from two
    // corners includes both, hence the 1 taken off the left edge of position 4 and the <= in the
    // loops.
    const QRect word(first.topLeft(), QPoint(editor->text->cursorRect(end).left() - 1, first.bottom()));
    const QColor colour = ThemeColours::for_theme(editor->theme_mode).selection_background;
    int selected = 0;
    for (int y = word.top(); y <= word.bottom(); ++y)
        for (int x = word.left(); x <= word.right(); ++x)
            selected += view.pixelColor(x, y) == colour;
    // Most of the cells' area is background; glyphs cover the rest.
    return selected > word.width() * word.height() / 2;
}

void fifty_lines(TextEditor *editor)
{
    QStringList lines;
    for (int i = 1; i <= 50; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace

// Triggers the menu action and expects exactly one more visible window than before. Returns null
// if the action is missing, the count is off or the window is not exposed in time, so callers
// check the result before they use it.
GotoLineWindow *TestGotoLineWindow::open_window()
{
    const int before = windows().size();
    QAction *action = menu_entries::action(fixture->root, QStringLiteral("検索"), QStringLiteral("指定行へジャンプ"));
    if (!action)
        return nullptr;
    action->trigger();
    const QList<GotoLineWindow *> open = windows();
    if (open.size() != before + 1)
        return nullptr;
    GotoLineWindow *window = open.last();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void TestGotoLineWindow::layout()
{
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("指定行へジャンプ"));
    QCOMPARE(window->size(), QSize(300, 80));
    QCOMPARE(window->parentWidget(), fixture->root.data());
    QCOMPARE(window->windowHandle()->transientParent(), fixture->root->windowHandle());
    QCOMPARE(window->focusWidget(), window->entry());

    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QLabel *label = labels.first();
    QCOMPARE(label->text(), QStringLiteral("行番号:"));
    QCOMPARE(window->jump_button()->text(), QStringLiteral("ジャンプ"));
    QVERIFY(!window->jump_button()->autoDefault());
    // One row: label, entry, button, with their spaces.
    QCOMPARE(label->x(), 10);
    // right() is x + width - 1, so one more is taken off to get the gap in pixels.
    QCOMPARE(window->entry()->x() - label->geometry().right() - 1, 10);
    QCOMPARE(window->jump_button()->x() - window->entry()->geometry().right() - 1, 10);
    QCOMPARE(std::min({label->y(), window->entry()->y(), window->jump_button()->y()}), 10);
    const int average = window->entry()->fontMetrics().averageCharWidth();
    // Leaves room for the frame around ten characters: with an average width of 8 the entry may be
    // 80 to 111 wide.
    QVERIFY(window->entry()->width() >= 10 * average);
    QVERIFY(window->entry()->width() < 14 * average);
}

void TestGotoLineWindow::opening_returns_at_once_and_takes_the_input()
{
    editor->open_goto_window();
    // Here only because open_goto_window returned with the window up.
    const QList<GotoLineWindow *> open = windows();
    QCOMPARE(open.size(), 1);
    // Modal to the whole application although the call above has already returned, so the window
    // runs without a nested event loop of its own.
    QCOMPARE(open.first()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), open.first());
}

void TestGotoLineWindow::every_request_opens_another()
{
    QVERIFY(open_window());
    // trigger() goes straight to the action, so the first window's modality does not hold the
    // second request back.
    QVERIFY(open_window());
    QCOMPARE(windows().size(), 2);
}

void TestGotoLineWindow::jump_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");    // from 1; 0: no jump, the window stays
    QTest::addColumn<bool>("at_end");

    // The accepted and refused rows agree with what Python's int() takes: blanks around the
    // number, one sign, single underscores between digits and decimal digits of any script.
    QTest::newRow("12") << "12" << 12 << false;
    QTest::newRow("blanks around") << " 7 " << 7 << false;
    QTest::newRow("plus sign") << "+5" << 5 << false;
    QTest::newRow("full-width digits") << "１２" << 12 << false;
    QTest::newRow("one underscore") << "1_0" << 10 << false;
    QTest::newRow("Arabic-Indic three") << "٣" << 3 << false;
    QTest::newRow("the last line") << "100" << 100 << false;
    // Numbers below 1 are raised to 1 and go to the start of that line; numbers above the last
    // line go to the end of its text instead.
    QTest::newRow("0: line 1") << "0" << 1 << false;
    QTest::newRow("negative: line 1") << "-40" << 1 << false;
    QTest::newRow("beyond the last line: its end") << "101" << 100 << true;
    // Fifty nines are too large for a 64-bit integer, yet have to count as beyond the last line,
    // not as a refused entry.
    QTest::newRow("fifty digits: beyond the last line") << QString(50, QLatin1Char('9')) << 100 << true;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("letters") << "abc" << 0 << false;
    QTest::newRow("decimal point") << "1.0" << 0 << false;
    QTest::newRow("two underscores") << "1__0" << 0 << false;
    QTest::newRow("blank between digits") << "1 0" << 0 << false;
    QTest::newRow("two signs") << "--3" << 0 << false;
}

void TestGotoLineWindow::jump()
{
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(bool, at_end);

    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor start(editor->text->document());
    editor->text->setTextCursor(start);
    editor->text->verticalScrollBar()->setValue(0);

    GotoLineWindow *window = open_window();
    QVERIFY(window);
    // The QPointer turns null when the window is destroyed; the raw pointer may be used after
    // Return just where it has not.
    QPointer<GotoLineWindow> watched(window);
    // Digits of other scripts come from an input method, not from keys.
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QCoreApplication::sendEvent(window->entry(), &commit);
    QTest::keyClick(window->entry(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QTextCursor cursor = editor->text->textCursor();
    if (line == 0) {
        QVERIFY(!watched.isNull());
        QVERIFY(window->isVisible());
        QCOMPARE(window->entry_text(), typed);
        QCOMPARE(cursor.position(), 0);
        return;
    }
    QVERIFY(watched.isNull());
    QCOMPARE(cursor.blockNumber() + 1, line);
    QCOMPARE(cursor.positionInBlock(), at_end ? cursor.block().length() - 1 : 0);
    QVERIFY(editor->text->first_visible_block_number() <= line - 1);
    QVERIFY(editor->text->last_visible_block_number() >= line - 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestGotoLineWindow::jump_by_button_and_by_return_data()
{
    QTest::addColumn<bool>("by_button");
    QTest::newRow("ジャンプ") << true;
    QTest::newRow("Return") << false;
}

void TestGotoLineWindow::jump_by_button_and_by_return()
{
    QFETCH(bool, by_button);
    editor->text->setPlainText(QStringLiteral("a\nb\nc\nd"));
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    QPointer<GotoLineWindow> watched(window);
    QTest::keyClicks(window->entry(), QStringLiteral("3"));
    if (by_button)
        QTest::mouseClick(window->jump_button(), Qt::LeftButton);
    else
        QTest::keyClick(window->entry(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QCOMPARE(editor->text->textCursor().blockNumber(), 2);
}

void TestGotoLineWindow::close_button_just_destroys_it()
{
    editor->text->setPlainText(QStringLiteral("a\nb\nc"));
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    QPointer<GotoLineWindow> watched(window);
    // A valid number is waiting in the entry, so a jump on closing would show as a moved cursor.
    QTest::keyClicks(window->entry(), QStringLiteral("3"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QCOMPARE(editor->text->textCursor().position(), 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestGotoLineWindow::application_keys_act_in_the_window()
{
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    // Ctrl+G inside opens another; Ctrl+A selects the main document.
    editor->text->setPlainText(QStringLiteral("all of it"));
    // Sent to the QWindow rather than to a widget, the key passes through Qt's shortcut handling
    // as a real one would.
    QTest::keyClick(window->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(windows().size(), 2);
    GotoLineWindow *second = windows().last();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QTest::keyClick(second->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("all of it"));
}

// The jump moves the insertion cursor only: the selection stays shown and
// is what the commands that act on the selection use.
void TestGotoLineWindow::jump_keeps_the_selection_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("nothing") << QString() << QStringLiteral("line 1") << QString();
    QTest::newRow("Ctrl+C") << QStringLiteral("Ctrl+C") << QStringLiteral("line 1") << QStringLiteral("line");
    QTest::newRow("Ctrl+X") << QStringLiteral("Ctrl+X") << QStringLiteral(" 1") << QStringLiteral("line");
    QTest::newRow("コピー") << QStringLiteral("コピー") << QStringLiteral("line 1") << QStringLiteral("line");
    QTest::newRow("切り取り") << QStringLiteral("切り取り") << QStringLiteral(" 1") << QStringLiteral("line");
    QTest::newRow("コメント") << QStringLiteral("コメント") << QStringLiteral("# line 1") << QString();
}

void TestGotoLineWindow::jump_keeps_the_selection()
{
    QFETCH(QString, command);
    QFETCH(QString, first_line);
    QFETCH(QString, clipboard);
    fifty_lines(editor);
    // Text left by an earlier row would otherwise pass for the result of this one.
    QGuiApplication::clipboard()->clear();
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    jump_with_selection(editor, window);

    const QTextCursor cursor = editor->text->textCursor();
    QCOMPARE(cursor.blockNumber(), 29);
    QCOMPARE(cursor.positionInBlock(), 0);
    // The text cursor itself has no selection after the jump; the kept one is read through the
    // editor's own selection().
    QVERIFY(!cursor.hasSelection());
    QCOMPARE(editor->text->selection().selectedText(), QStringLiteral("line"));

    // Shown as selected: the first word's cells in the selection colour.
    editor->text->verticalScrollBar()->setValue(0);
    QCOMPARE(selected_pixels_of_first_word(editor), true);

    // Names with Ctrl+ are sent as keys, the rest are looked up in the 編集 menu, and the empty one
    // runs nothing.
    if (command == QLatin1String("Ctrl+C"))
        QTest::keyClick(editor->text, Qt::Key_C, Qt::ControlModifier);
    else if (command == QLatin1String("Ctrl+X"))
        QTest::keyClick(editor->text, Qt::Key_X, Qt::ControlModifier);
    else if (!command.isEmpty())
        menu_entries::action(fixture->root, QStringLiteral("編集"), command)->trigger();
    QCOMPARE(editor->text->document()->firstBlock().text(), first_line);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // The insertion cursor stood outside what the command changed: it stays.
    QCOMPARE(editor->text->textCursor().blockNumber(), 29);
    // Line and column are compared, not the absolute position, which cutting "line" further up
    // lowers by 4 and adding "# " raises by 2.
    QCOMPARE(editor->text->textCursor().positionInBlock(), 0);
}

// It lasts until the cursor moves, a new selection is made or the text is
// clicked; a command that leaves nothing selected ends it too.
void TestGotoLineWindow::kept_selection_ends_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("arrow") << QStringLiteral("arrow");
    QTest::newRow("typing") << QStringLiteral("typing");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("select all") << QStringLiteral("select all");
    QTest::newRow("cut") << QStringLiteral("cut");
    QTest::newRow("undo of an edit elsewhere") << QStringLiteral("undo");
}

void TestGotoLineWindow::kept_selection_ends()
{
    QFETCH(QString, action);
    fifty_lines(editor);
    // This edit, made with a cursor of its own before the jump, gives the undo row a change far
    // from both the kept selection and the insertion cursor.
    QTextCursor end(editor->text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("!"));
    GotoLineWindow *window = open_window();
    QVERIFY(window);
    jump_with_selection(editor, window);
    QCOMPARE(editor->text->selection().selectedText(), QStringLiteral("line"));

    if (action == QLatin1String("arrow")) {
        QTest::keyClick(editor->text, Qt::Key_Right);
    } else if (action == QLatin1String("typing")) {
        QTest::keyClicks(editor->text, QStringLiteral("ab"));
        QCOMPARE(editor->text->document()->findBlockByNumber(29).text(), QStringLiteral("abline 30"));
    } else if (action == QLatin1String("click")) {
        // Clicks where the cursor already stands, so the click itself and not a move has to end
        // the selection.
        const QRect at = editor->text->cursorRect();
        QTest::mouseClick(editor->text->viewport(), Qt::LeftButton, {}, at.center());
    } else if (action == QLatin1String("select all")) {
        QTest::keyClick(editor->text, Qt::Key_A, Qt::ControlModifier);
        // characterCount() includes the final block separator, which cannot be selected, hence the
        // 1 less. This action leaves a new selection, so the checks after the branches do not
        // apply.
        QCOMPARE(editor->text->selection().selectedText().size(), editor->text->document()->characterCount() - 1);
        return;
    } else if (action == QLatin1String("cut")) {
        QTest::keyClick(editor->text, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(editor->text->document()->firstBlock().text(), QStringLiteral(" 1"));
    } else {
        // The document's last change is one made before the jump, at the end.
        QCOMPARE(editor->text->document()->lastBlock().text(), QStringLiteral("line 50!"));
        QTest::keyClick(editor->text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->text->document()->lastBlock().text(), QStringLiteral("line 50"));
    }
    QVERIFY(!editor->text->selection().hasSelection());
    editor->text->verticalScrollBar()->setValue(0);
    QCOMPARE(selected_pixels_of_first_word(editor), false);
    // With nothing selected, a line command says so.
    fixture->dialogs.shown.clear();
    menu_entries::action(fixture->root, QStringLiteral("編集"), QStringLiteral("コメント"))->trigger();
    // The list was emptied just before the command, so the one entry is its message.
    QCOMPARE(fixture->dialogs.shown.size(), 1);
}

QTEST_MAIN(TestGotoLineWindow)
#include "tst_goto_line_window.moc"
