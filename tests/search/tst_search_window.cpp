/*
 * Drives the search-and-replace window on a real editor and checks its layout, its opening and
 * closing, searching, replacing and undo. init() builds a new fixture with a shown main window,
 * open_window() goes through the menu, and type_into() and click() act on the widgets. The results
 * are read from the editor: its text, the selection, the list of matches with the current index,
 * and the marks painted over the text. Window and editor share state, such as the case flag and
 * the last searched pattern, and several tests follow how long each part of it lives.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include "app/text_editor.h"
#include "colour/theme_colours.h"
#include "search/search_window.h"
#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "support/menu_entries.h"
#include "support/seen_colours.h"
#include "view/text_area.h"

using seen_colours::mark_codes;

// The search-and-replace window as the user meets it: real widgets, typed
// into and clicked, on a real editor.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void entries_take_the_spare_width();
    void not_modal_and_in_front_of_the_main_window();
    void one_instance();
    void every_opening_starts_afresh();
    void closing_data();
    void closing();
    void return_in_each_entry_runs_its_own_handler_once();
    void buttons_data();
    void buttons();
    void replace_steps_from_the_current_match_to_the_top();
    void replace_with_an_empty_list_replaces_the_first();
    void replace_uses_the_listed_pattern();
    void replace_checks_the_text_under_the_match_data();
    void replace_checks_the_text_under_the_match();
    void replace_all_data();
    void replace_all();
    void replace_all_of_line_breaks_data();
    void replace_all_of_line_breaks();
    void replace_and_replace_all_are_one_undo_step_each();
    void case_box_alone_does_not_search();
    void display_follows_a_replacement_at_once();
    void application_keys_act_in_the_window();

private:
    SearchWindow *open_window();
    void show_text(const QString &content);
    void type_into(QLineEdit *entry, const QString &text);
    void click(QPushButton *button);
    QString content() const { return editor->text->toPlainText(); }

    // Owns the editor for the length of one test; the pointer below is borrowed from it and is
    // valid only while the fixture exists.
    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestSearchWindow::init()
{
    // Qt Test calls init() before each test function and again for each data row, so text, match
    // list and undo history never carry over from one case to the next.
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->root));
}

void TestSearchWindow::cleanup()
{
    fixture.reset();
    // The editor went with the fixture, so the borrowed pointer must not outlive this point.
    editor = nullptr;
}

// Through the Search menu, as the user opens it.
SearchWindow *TestSearchWindow::open_window()
{
    // Returns null if the entry is missing or the window does not appear in time, which is why
    // callers verify the result before using it.
    QAction *action = menu_entries::action(fixture->root, QStringLiteral("検索"), QStringLiteral("検索・置換"));
    if (!action)
        return nullptr;
    action->trigger();
    // Read from the editor rather than searched for among the widgets, so the tests look at the
    // window the editor itself works with.
    SearchWindow *window = editor->search_window;
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestSearchWindow::show_text(const QString &content)
{
    editor->text->setPlainText(content);
    // Lets events queued by the new text run before the test goes on, so late updates do not fall
    // into the middle of the checks.
    QCoreApplication::processEvents();
}

void TestSearchWindow::type_into(QLineEdit *entry, const QString &text)
{
    entry->setFocus();
    entry->clear();
    // Goes through real key events, as typing does. An empty text just leaves the entry cleared.
    QTest::keyClicks(entry, text);
}

void TestSearchWindow::click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // Anything the button's handler queued is handled before the caller looks at the editor.
    QCoreApplication::processEvents();
}

void TestSearchWindow::layout()
{
    SearchWindow *window = open_window();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("検索・置換"));
    QCOMPARE(window->size(), QSize(560, 120));
    QCOMPARE(window->minimumSize(), QSize(480, 120));
    QCOMPARE(window->focusWidget(), window->search_entry());

    QStringList labels;
    for (const QLabel *label : window->findChildren<QLabel *>())
        labels << label->text();
    // Sorted so that the comparison does not depend on the order in which the labels were created.
    labels.sort();
    QCOMPARE(labels, (QStringList{QStringLiteral("検索:"), QStringLiteral("置換:")}));
    QCOMPARE(window->case_box()->text(), QStringLiteral("大小区別"));
    QVERIFY(!window->case_box()->isChecked());

    // Row 1: label, search entry, tick box; 10 pixels at both ends.
    const auto label_of = [window](QLineEdit *entry) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // Label and entry differ in height, so the label of a row is found by its vertical
            // centre, with less than 4 pixels of tolerance.
            if (qAbs(label->geometry().center().y() - entry->geometry().center().y()) < 4)
                return label;
        }
        // The cast gives both return statements the type QLabel *; a bare nullptr would keep the
        // return type of the lambda from being deduced.
        return static_cast<QLabel *>(nullptr);
    };
    QLabel *search_label = label_of(window->search_entry());
    QLabel *replace_label = label_of(window->replace_entry());
    QVERIFY(search_label && replace_label);
    QCOMPARE(search_label->text(), QStringLiteral("検索:"));
    QCOMPARE(replace_label->text(), QStringLiteral("置換:"));
    QCOMPARE(search_label->x(), 10);
    // QRect::right() is the last pixel inside, x + width - 1, hence the + 1 before each gap. A
    // label at 10 with a width of 40 has right() 49, and with a gap of 5 the entry starts at 55.
    QCOMPARE(window->search_entry()->x(), search_label->geometry().right() + 1 + 5);
    QCOMPARE(window->case_box()->x(), window->search_entry()->geometry().right() + 1 + 10);
    QCOMPARE(window->case_box()->geometry().right() + 1 + 5 + 10, window->width());
    // Row 2: label, replace entry reaching to 20 pixels from the edge.
    QCOMPARE(replace_label->x(), 10);
    QCOMPARE(window->replace_entry()->geometry().right() + 1 + 10 + 10, window->width());
    // The rows from top to bottom, the first 8 pixels down.
    QCOMPARE(std::min({search_label->y(), window->search_entry()->y(), window->case_box()->y()}), 8);
    QVERIFY(window->replace_entry()->y() > window->search_entry()->geometry().bottom());
    QVERIFY(window->search_button()->y() > window->replace_entry()->geometry().bottom());

    // Row 3, left to right, with the spaces between; 閉じる at the right end.
    const QList<QPushButton *> buttons{window->search_button(), window->replace_button(),
                                       window->replace_all_button(), window->previous_button(),
                                       window->next_button(), window->close_button()};
    const QStringList texts{QStringLiteral("検索"), QStringLiteral("置換"), QStringLiteral("全置換"),
                            QStringLiteral("⇧"), QStringLiteral("⇩"), QStringLiteral("閉じる")};
    // No gap is listed between ⇩ and 閉じる, because that space grows with the window.
    const QList<int> gaps{5, 5, 15, 3};  // after each of the first four
    QCOMPARE(buttons.first()->x(), 10);
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), texts[i]);
        // In a dialog, a default or auto-default button is also pressed by Return in an entry,
        // which would run a second handler beside the entry's own.
        QVERIFY2(!buttons[i]->isDefault() && !buttons[i]->autoDefault(), qPrintable(texts[i]));
        QCOMPARE(buttons[i]->y(), buttons.first()->y());
        // There are four gaps for six buttons, so this bound also keeps i + 1 inside the list.
        if (i < gaps.size())
            QCOMPARE(buttons[i + 1]->x() - buttons[i]->geometry().right() - 1, gaps[i]);
    }
    QCOMPARE(window->close_button()->geometry().right() + 1 + 10, window->width());
    // Widths in average characters: 8 for the word buttons, 3 for arrows.
    const int average = window->fontMetrics().averageCharWidth();
    // The three word buttons are compared with 閉じる for equal width, so checking the lower bound on
    // one of them below covers all four.
    for (QPushButton *button : {window->search_button(), window->replace_button(), window->replace_all_button()})
        QCOMPARE(button->width(), window->close_button()->width());
    QVERIFY(window->search_button()->width() >= 8 * average);
    QCOMPARE(window->previous_button()->width(), window->next_button()->width());
    QVERIFY(window->previous_button()->width() >= 3 * average);
    QVERIFY(window->previous_button()->width() < window->search_button()->width());
    QVERIFY(window->search_entry()->minimumWidth() >= 30 * average);
}

void TestSearchWindow::entries_take_the_spare_width()
{
    SearchWindow *window = open_window();
    QVERIFY(window);
    // Taken at the opening width of 560, so the resize to 760 adds 200 pixels, which both entries
    // must take up in full.
    const int entry = window->search_entry()->width();
    const int replace = window->replace_entry()->width();
    const QRect arrows = window->next_button()->geometry();
    const int close_x = window->close_button()->x();
    window->resize(760, 140);
    // The window system may apply a new size with a delay, so the width is awaited before the
    // children are measured.
    QTRY_COMPARE(window->width(), 760);
    QCOMPARE(window->search_entry()->width(), entry + 200);
    QCOMPARE(window->replace_entry()->width(), replace + 200);
    // The whole rectangle is compared: the arrows move neither sideways with the extra width nor
    // down with the extra 20 pixels of height.
    QCOMPARE(window->next_button()->geometry(), arrows);
    QCOMPARE(window->close_button()->x(), close_x + 200);
}

void TestSearchWindow::not_modal_and_in_front_of_the_main_window()
{
    show_text(QStringLiteral("abc"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Checked first because the comparison of transient parents below goes through this handle,
    // which exists only once the native window has been created.
    QVERIFY(window->windowHandle());
    // The transient parent is what lets the window system keep this window in front of the main
    // one without making it modal.
    QCOMPARE(window->windowHandle()->transientParent(), fixture->root->windowHandle());
    QCOMPARE(window->parentWidget(), fixture->root.data());
    // The main window's text area still takes keys.
    editor->text->setFocus();
    QTest::keyClicks(editor->text, QStringLiteral("xy"));
    // The cursor stands at the start after the text is set, so the typed letters come first.
    QCOMPARE(content(), QStringLiteral("xyabc"));
}

void TestSearchWindow::one_instance()
{
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("kept"));
    // Ctrl+F in the window itself and the menu entry again.
    QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    // Calls the editor directly, as a further request while the window is already open.
    editor->open_search_window();
    QCoreApplication::processEvents();
    QCOMPARE(fixture->root->findChildren<SearchWindow *>().size(), 1);
    QCOMPARE(editor->search_window.data(), window);
    // The typed text survives because the same window is used again; only a new opening clears the
    // entries, as every_opening_starts_afresh() shows.
    QCOMPARE(window->search_text(), QStringLiteral("kept"));
}

void TestSearchWindow::every_opening_starts_afresh()
{
    show_text(QStringLiteral("ab.ab.ab"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("ab"));
    type_into(window->replace_entry(), QStringLiteral("x"));
    window->case_box()->setChecked(true);
    // Ticking the box reaches the editor's flag at once, which makes the reset checked after the
    // second opening meaningful.
    QVERIFY(editor->_case_sensitive);
    click(window->search_button());
    click(window->close_button());
    QCoreApplication::processEvents();

    window = open_window();
    QVERIFY(window);
    QCOMPARE(window->search_text(), QString());
    QCOMPARE(window->replace_text(), QString());
    QVERIFY(!window->case_box()->isChecked());
    QVERIFY(!editor->_case_sensitive);
    // closing() shows that the list outlives the window, so it is the new opening that empties it
    // and sets the index to -1. The last searched pattern is kept, and the arrow pressed below
    // depends on it.
    QVERIFY(editor->search_positions.isEmpty());
    QCOMPARE(editor->search_index, -1);
    QCOMPARE(editor->find_str, QStringLiteral("ab"));
    // An arrow collects for the pattern of the last full search, not for
    // the empty entry.
    click(window->next_button());
    QCOMPARE(editor->search_positions.size(), 3);
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("ab"));
}

void TestSearchWindow::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("閉じる") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window's close button") << "close";
}

void TestSearchWindow::closing()
{
    QFETCH(QString, how);
    show_text(QStringLiteral("ab ab"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("ab"));
    click(window->search_button());
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("ab"));
    // Turns null when the window is destroyed, which tells real deletion from mere hiding.
    QPointer<SearchWindow> watched(window);

    if (how == QLatin1String("button"))
        click(window->close_button());
    else if (how == QLatin1String("escape"))
        QTest::keyClick(window->search_entry(), Qt::Key_Escape);
    else
        window->close();
    // Deferred deletions are sent by hand, since no event loop is left here that would carry them
    // out; without this the window could still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QVERIFY(!editor->_search_window_open);
    // Runs the highlighting once more with the window closed: the matches are still listed, yet
    // none may be marked. The five dots stand for the five characters of "ab ab".
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), QStringLiteral("....."));
    // The last current match stays selected; the list and pattern stay.
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("ab"));
    QCOMPARE(editor->search_positions.size(), 2);
    // And it opens again.
    QVERIFY(open_window());
}

void TestSearchWindow::return_in_each_entry_runs_its_own_handler_once()
{
    show_text(QStringLiteral("ab ab ab"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("ab"));
    type_into(window->replace_entry(), QStringLiteral("X"));
    window->search_entry()->setFocus();
    QTest::keyClick(window->search_entry(), Qt::Key_Return);
    QCOMPARE(editor->find_str, QStringLiteral("ab"));
    QCOMPARE(editor->search_positions.size(), 3);
    // Return in the search entry must search without replacing, even though a replacement is
    // already typed in.
    QCOMPARE(content(), QStringLiteral("ab ab ab"));

    window->replace_entry()->setFocus();
    QTest::keyClick(window->replace_entry(), Qt::Key_Return);
    // One replacement exactly: after it the next "ab" becomes current, so a handler run twice
    // would leave "X X ab".
    QCOMPARE(content(), QStringLiteral("X ab ab"));
    // The focus stays in the window.
    QCOMPARE(window->focusWidget(), window->replace_entry());
}

void TestSearchWindow::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("marks");

    // Each pressed after a search for "ab" (the first current) with "Z" to replace.
    QTest::newRow("検索") << "検索" << "ab ab ab" << 0 << "CC.MM.MM";
    // The list is rebuilt after the replacement: two matches remain, and index 0 now means the
    // "ab" at position 2. C marks the current match, M the others and a dot unmarked text.
    QTest::newRow("置換") << "置換" << "Z ab ab" << 0 << "..CC.MM";
    // No "ab" is left, so there is no current match and the index is -1.
    QTest::newRow("全置換") << "全置換" << "Z Z Z" << -1 << ".....";
    // Going up from the first match wraps round to the last, index 2.
    QTest::newRow("⇧") << "⇧" << "ab ab ab" << 2 << "MM.MM.CC";
    QTest::newRow("⇩") << "⇩" << "ab ab ab" << 1 << "MM.CC.MM";
}

void TestSearchWindow::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, content);
    QFETCH(int, index);
    QFETCH(QString, marks);

    show_text(QStringLiteral("ab ab ab"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("ab"));
    type_into(window->replace_entry(), QStringLiteral("Z"));
    click(window->search_button());
    QPushButton *pressed = nullptr;
    // Found by its text, so the same test body serves all rows; an unknown text leaves the pointer
    // null and fails the check below.
    for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
        if (candidate->text() == button)
            pressed = candidate;
    }
    QVERIFY(pressed);
    click(pressed);
    // The fetched variable hides the member function of the same name, hence this->.
    QCOMPARE(this->content(), content);
    QCOMPARE(editor->search_index, index);
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), marks);
    QVERIFY(editor->_search_window_open);
}

void TestSearchWindow::replace_steps_from_the_current_match_to_the_top()
{
    show_text(QStringLiteral("x.x.x"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("x"));
    type_into(window->replace_entry(), QStringLiteral("y"));
    click(window->search_button());
    click(window->next_button());
    // The matches lie at 0, 2 and 4, so the current one is now the middle x at 2.
    QCOMPARE(editor->search_index, 1);

    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("x.y.x"));
    // The selection goes to the first match of the rebuilt list, at 0, and not on to the x at 4
    // behind the replaced one.
    QCOMPARE(editor->text->textCursor().selectionStart(), 0);
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("y.y.x"));
    // The one x left is at 4; having replaced the one at 0, the button moves on to it.
    QCOMPARE(editor->search_positions.size(), 1);
    QCOMPARE(editor->text->textCursor().selectionStart(), 4);
}

void TestSearchWindow::replace_with_an_empty_list_replaces_the_first()
{
    show_text(QStringLiteral("a x b x"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("x"));
    type_into(window->replace_entry(), QStringLiteral("QQ"));
    // Nothing has been searched since the opening, so one press has to collect the matches and
    // replace the first of them.
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("a QQ b x"));
    // With nothing to find, nothing changes; an empty replacement deletes.
    type_into(window->replace_entry(), QString());
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("a QQ b "));
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("a QQ b "));
}

void TestSearchWindow::replace_uses_the_listed_pattern()
{
    show_text(QStringLiteral("foo bar foo bar"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("foo"));
    click(window->search_button());
    // "foo" lies at 0 and 8; this step makes the one at 8 current.
    click(window->next_button());
    // The entry now holds another pattern: the listed match is replaced,
    // then the entry's pattern is searched.
    type_into(window->search_entry(), QStringLiteral("bar"));
    type_into(window->replace_entry(), QStringLiteral("R"));
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("foo bar R bar"));
    QCOMPARE(editor->find_str, QStringLiteral("bar"));
    // The new list is for "bar", at 4 and 10 in the changed text, and its first match becomes the
    // selection.
    QCOMPARE(editor->text->textCursor().selectionStart(), 4);
}

void TestSearchWindow::replace_checks_the_text_under_the_match_data()
{
    QTest::addColumn<QString>("edit");          // typed at the start of the text before 置換
    QTest::addColumn<QString>("after_first");   // the text after the first press
    QTest::addColumn<QString>("after_second");  // and after the second

    // The typed x moves the first foo from 0-3 to 1-4, so the listed place now holds "xfo". The
    // first press only searches again and selects the foo at 1; the second replaces it.
    QTest::newRow("the match moved away: nothing replaced, then the fresh match")
        << "x" << "xfoo bar foo" << "xR bar foo";
    // The first press replaces the foo at 0 and selects the other, now at 6, which the second
    // press replaces.
    QTest::newRow("the match still there: replaced at once") << "" << "R bar foo" << "R bar R";
}

// The window is not modal: the text may change under a listed match. 置換
// then replaces only a real occurrence; otherwise it shows the occurrences
// as they now are and replaces at the next press.
void TestSearchWindow::replace_checks_the_text_under_the_match()
{
    QFETCH(QString, edit);
    QFETCH(QString, after_first);
    QFETCH(QString, after_second);

    show_text(QStringLiteral("foo bar foo"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("foo"));
    type_into(window->replace_entry(), QStringLiteral("R"));
    click(window->search_button());
    if (!edit.isEmpty()) {
        // A cursor made from the document starts at position 0 and is separate from the text
        // area's own, so the text changes while the search window stays as it is.
        QTextCursor cursor(editor->text->document());
        cursor.insertText(edit);
    }
    click(window->replace_button());
    QCOMPARE(content(), after_first);
    // Holds for both rows: after the first press a foo is selected, either the one found afresh or
    // the next one after a replacement.
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("foo"));
    click(window->replace_button());
    QCOMPARE(content(), after_second);
}

void TestSearchWindow::replace_all_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("marks");

    // Only the matches of the original text are replaced, so the inserted "a" is not expanded
    // again. The search afterwards does find these letters, at 0, 3, 6 and 8, and marks them.
    QTest::newRow("one letter by two beginning with it")
        << "a.a.aa" << "a" << "ab" << false << "ab.ab.abab" << "C..M..M.M.";
    // The replacement keeps its own capitals whatever the case of the match was.
    QTest::newRow("case off: inserted as typed") << "Ab AB ab" << "ab" << "Xy" << false << "Xy Xy Xy" << "........";
    // "Ab" and "AB" remain but are not marked, because the search after the replacement respects
    // the case flag too.
    QTest::newRow("case on: same case only") << "Ab AB ab" << "ab" << "Xy" << true << "Ab AB Xy" << "........";
    QTest::newRow("empty replacement deletes") << "1, 2, 3" << ", " << "" << false << "123" << "...";
    QTest::newRow("nothing found: nothing changes") << "abc" << "x" << "y" << false << "abc" << "...";
    QTest::newRow("empty entry: nothing changes") << "abc" << "" << "y" << false << "abc" << "...";
    // A bar in the marks stands for a line break. The current match is the first in the whole
    // text, not one per line.
    QTest::newRow("over lines") << "ka\nb\nka" << "k" << "kk" << false << "kka\nb\nkka" << "CM.|.|MM.";
}

void TestSearchWindow::replace_all()
{
    QFETCH(QString, content);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, case_sensitive);
    QFETCH(QString, expected);
    QFETCH(QString, marks);

    show_text(content);
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), pattern);
    type_into(window->replace_entry(), replacement);
    // Set before the click, since ticking the box does not search by itself.
    window->case_box()->setChecked(case_sensitive);
    click(window->replace_all_button());
    QCOMPARE(this->content(), expected);
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), marks);
}

// A line break reaches the entries only by pasting. The document holds no
// line feed after its last line, so none is replaced there.
void TestSearchWindow::replace_all_of_line_breaks_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // This text makes two lines, the second one empty, with a single break between them.
    QTest::newRow("the one line break") << "a\n" << "\n" << "+" << "a+";
    // The one match is 2-4, the last "o" of the first line with its break. The final "foo" has no
    // break after it and stays whole.
    QTest::newRow("no break after the last line") << "foo\nbar\nfoo" << "o\n" << "0" << "fo0bar\nfoo";
    QTest::newRow("one line: nothing to replace") << "foo" << "o\n" << "X" << "foo";
    QTest::newRow("empty document stays empty") << "" << "\n" << "+" << "";
    QTest::newRow("joining lines") << "a\nb\nc" << "\n" << " " << "a b c";
}

void TestSearchWindow::replace_all_of_line_breaks()
{
    QFETCH(QString, content);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    show_text(content);
    SearchWindow *window = open_window();
    QVERIFY(window);
    // Set directly, because typed keys would not put a line break into the entry.
    window->search_entry()->setText(pattern);
    window->replace_entry()->setText(replacement);
    // Makes sure the entry still holds the line feed; otherwise the rows below would test a
    // different pattern.
    QCOMPARE(window->search_text(), pattern);
    click(window->replace_all_button());
    QCOMPARE(this->content(), expected);
    // One undo must bring back the whole text. In the rows where nothing matched, it must find no
    // change of this replacement to take back.
    editor->undo();
    QCOMPARE(this->content(), content);
}

void TestSearchWindow::replace_and_replace_all_are_one_undo_step_each()
{
    show_text(QStringLiteral("a b a b a"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("a"));
    type_into(window->replace_entry(), QStringLiteral("cc"));
    // The list is still empty here, so this press finds the matches and replaces the first "a"
    // alone.
    click(window->replace_button());
    QCOMPARE(content(), QStringLiteral("cc b a b a"));
    click(window->replace_all_button());
    QCOMPARE(content(), QStringLiteral("cc b cc b cc"));
    // Takes back both replacements made by 全置換 together, but leaves the earlier single one in
    // place.
    editor->undo();
    QCOMPARE(content(), QStringLiteral("cc b a b a"));
    editor->undo();
    QCOMPARE(content(), QStringLiteral("a b a b a"));
    // Both steps must also be repeatable in order, first the single replacement, then the joint
    // one.
    editor->redo();
    editor->redo();
    QCOMPARE(content(), QStringLiteral("cc b cc b cc"));
}

void TestSearchWindow::case_box_alone_does_not_search()
{
    show_text(QStringLiteral("ab AB ab"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("ab"));
    click(window->search_button());
    QCOMPARE(editor->search_positions.size(), 3);
    // Clicks near the left edge, on the tick itself: a check box reacts on its tick and label
    // only, and the middle of the widget need not belong to them.
    QTest::mouseClick(window->case_box(), Qt::LeftButton, {}, QPoint(4, window->case_box()->height() / 2));
    QVERIFY(window->case_box()->isChecked());
    QVERIFY(editor->_case_sensitive);
    // The flag has changed, but the list still holds the three matches of the earlier search, "AB"
    // included.
    QCOMPARE(editor->search_positions.size(), 3);
    click(window->search_button());
    // The new search drops "AB" and keeps the matches at 0 and 6.
    QCOMPARE(editor->search_positions.size(), 2);
}

void TestSearchWindow::display_follows_a_replacement_at_once()
{
    show_text(QStringLiteral("x = 1\nx = 2\n"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    type_into(window->search_entry(), QStringLiteral("x"));
    type_into(window->replace_entry(), QStringLiteral("return"));
    click(window->replace_all_button());
    QCOMPARE(content(), QStringLiteral("return = 1\nreturn = 2\n"));
    // No key release in the text area: the colours and the status bar follow.
    QCoreApplication::processEvents();
    // repaint() paints at once instead of queuing it, so the colours read below belong to the new
    // text.
    editor->text->repaint();
    // Taken from the editor's own colour table for the current theme, so the test does not depend
    // on a particular colour.
    const QColor keyword(editor->syntax_colors.value(editor->theme_mode, QStringLiteral("keyword")));
    QCOMPARE(seen_colours::seen_at(editor, 0).foreground, keyword);
    // "return = 1" and its line break fill positions 0 to 10, so 11 is the first letter of the
    // second line.
    QCOMPARE(seen_colours::seen_at(editor, 11).foreground, keyword);
    // Two lines of 11 characters each, with the line breaks counted.
    QVERIFY2(editor->status_bar->text().contains(QStringLiteral("総文字数: 22")), qPrintable(editor->status_bar->text()));
    QVERIFY(fixture->modified());
    QVERIFY(fixture->root->windowTitle().endsWith(QStringLiteral(" *")));
}

void TestSearchWindow::application_keys_act_in_the_window()
{
    // Set beforehand so that saving has a file to write to.
    editor->filename = fixture->path(QStringLiteral("saved.txt"));
    show_text(QStringLiteral("saved text"));
    SearchWindow *window = open_window();
    QVERIFY(window);
    window->activateWindow();
    window->search_entry()->setFocus();
    // Sent to the search window, not to the main one: the key has to work while the focus is in
    // the search entry.
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test_files::file_bytes(editor->filename.value()), QByteArray("saved text"));
    // Saving must neither close the search window nor replace it by another.
    QCOMPARE(editor->search_window.data(), window);
}

// Unlike the other search tests this one shows widgets, so it needs the main function that creates
// a QApplication.
QTEST_MAIN(TestSearchWindow)
#include "tst_search_window.moc"
