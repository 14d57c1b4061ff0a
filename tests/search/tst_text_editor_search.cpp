/*
 * Drives a text editor widget through searches and compares what it records with what it shows.
 * Each test run gets its own fixture, with the window exposed before the test body starts. A
 * typical test puts text in, calls on_search() with a pattern, perhaps steps or edits, then reads
 * three things: the list in search_positions with search_index, the text cursor's selection, and
 * the painted marks as a string from mark_codes(). In that string C is the current match, M
 * another match, a dot an unmarked character and | a line break. List starts count whole
 * characters while selections count UTF-16 units, so the two differ once a surrogate pair comes
 * before a match.
 */
#include <QtTest>

#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/text_editor.h"
#include "colour/theme_colours.h"
#include "highlight/buffer_highlighter.h"
#include "support/editor_fixture.h"
#include "support/seen_colours.h"
#include "view/line_number_gutter.h"
#include "view/text_area.h"

using seen_colours::mark_codes;

// The search engine's operations on a real editor: the result list, the
// current match, the selection, and the marks as the user sees them.
namespace {

// The selection as "anchor-position" (UTF-16).
QString selection_of(const TextEditor *editor)
{
    // The anchor comes first even when it is the larger number, so a selection made backwards
    // reads "5-2". With nothing selected both numbers are equal, as in "1-1".
    const QTextCursor cursor = editor->text->textCursor();
    return QStringLiteral("%1-%2").arg(cursor.anchor()).arg(cursor.position());
}

// The start of each match in list order, joined by spaces and counted in characters. An empty list
// gives an empty string, which is how the data rows write "no match".
QString starts_of(const TextEditor *editor)
{
    QStringList starts;
    for (const SearchMatch &match : editor->search_positions)
        starts << QString::number(match.start);
    return starts.join(QLatin1Char(' '));
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; init() and cleanup() surround each of those runs,
// so rows share no editor state.
class TestTextEditorSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void full_search_data();
    void full_search();
    void line_breaks_are_only_the_document_s_data();
    void line_breaks_are_only_the_document_s();
    void moved_match_never_splits_a_character();
    void first_occurrence_is_current_wherever_the_cursor_is();
    void empty_or_absent_pattern_leaves_selection_and_cursor_data();
    void empty_or_absent_pattern_leaves_selection_and_cursor();
    void next_and_previous_wrap_around();
    void next_and_previous_after_an_empty_list_data();
    void next_and_previous_after_an_empty_list();
    void next_and_previous_without_a_pattern_change_nothing();
    void select_takes_any_index();
    void current_match_far_below_is_scrolled_into_view();
    void marks_over_token_colours_data();
    void marks_over_token_colours();
    void marks_move_with_the_text_but_the_list_does_not();
    void non_bmp_match_is_selected_whole();
    void edits_on_other_lines_leave_the_list_in_place();
    void marks_go_from_the_screen_at_once_data();
    void marks_go_from_the_screen_at_once();

private:
    // Replaces the whole text, then lets pending events run so that the work queued by the change
    // is done before the search.
    void show_text(const QString &content);
    void put_cursor(int position);

    std::unique_ptr<EditorFixture> fixture;
    // Borrowed from the fixture in init() and cleared with it in cleanup(); it is valid only
    // between the two.
    TextEditor *editor = nullptr;
};

void TestTextEditorSearch::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    // The tests on scrolling and painting need a window that is really on screen. A failure here
    // keeps the test function from running.
    QVERIFY(QTest::qWaitForWindowExposed(fixture->root));
}

void TestTextEditorSearch::cleanup()
{
    fixture.reset();
    editor = nullptr;
}

void TestTextEditorSearch::show_text(const QString &content)
{
    editor->text->setPlainText(content);
    QCoreApplication::processEvents();
}

void TestTextEditorSearch::put_cursor(int position)
{
    // textCursor() hands out a copy, so the move takes effect only through setTextCursor().
    // setPosition() without KeepAnchor also drops any selection.
    QTextCursor cursor = editor->text->textCursor();
    cursor.setPosition(position);
    editor->text->setTextCursor(cursor);
}

void TestTextEditorSearch::full_search_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<QString>("starts");  // of the results, in characters
    QTest::addColumn<QString>("marks");   // mark_codes() after the search

    // Matches do not overlap: after the one at 0-2 the search goes on at 2, so the "aa" at 1 is
    // not listed.
    QTest::newRow("aaaa / aa") << "aaaa" << "aa" << false << "0 2" << "CCMM";
    QTest::newRow("case off") << "ab AB Ab" << "ab" << false << "0 3 6" << "CC.MM.MM";
    QTest::newRow("case on") << "ab AB ab" << "ab" << true << "0 6" << "CC....MM";
    // The pattern is not trimmed. Two blanks are a valid pattern and match at 1 and 4.
    QTest::newRow("blanks kept") << "a  b  c" << "  " << false << "1 4" << ".CC.MM.";
    // Starts count through the whole text, line breaks included: x, a and the break take 0 to 2, y
    // is 3, and the second "a" is 4.
    QTest::newRow("over lines") << "xa\nya\n" << "a" << false << "1 4" << ".C|.M|";
}

void TestTextEditorSearch::full_search()
{
    QFETCH(QString, content);
    QFETCH(QString, pattern);
    QFETCH(bool, case_sensitive);
    QFETCH(QString, starts);
    QFETCH(QString, marks);

    show_text(content);
    // Set before on_search(), which builds the list with the setting in force at that moment.
    editor->_case_sensitive = case_sensitive;
    editor->on_search(pattern);
    QCOMPARE(editor->find_str, pattern);
    QCOMPARE(starts_of(editor), starts);
    QCOMPARE(editor->search_index, 0);
    const SearchMatch &first = editor->search_positions.first();
    // Selected, the cursor at its end.
    QCOMPARE(selection_of(editor), QStringLiteral("%1-%2").arg(first.document_start).arg(first.document_end));
    // Called directly so that the marks can be read here without waiting for the event loop.
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), marks);
}

// The document holds no line feed after its last line: a pattern ending in
// a line break finds only the breaks that are there.
void TestTextEditorSearch::line_breaks_are_only_the_document_s_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("starts");

    QTest::newRow("the one line break") << "a\n" << "\n" << "1";
    QTest::newRow("empty lines at the end") << "x\n\n" << "\n" << "1 2";
    // The first "foo" has its last "o" at 2 with a break behind it. The last "foo" ends the text,
    // so its "o" has none and is not found.
    QTest::newRow("no break after the last line") << "foo\nbar\nfoo" << "o\n" << "2";
    QTest::newRow("one line") << "foo" << "o\n" << "";
    QTest::newRow("empty document") << "" << "\n" << "";
    QTest::newRow("the whole text and one break more") << "ab\ncd" << "ab\ncd\n" << "";
}

void TestTextEditorSearch::line_breaks_are_only_the_document_s()
{
    QFETCH(QString, content);
    QFETCH(QString, pattern);
    QFETCH(QString, starts);

    show_text(content);
    editor->on_search(pattern);
    QCOMPARE(starts_of(editor), starts);
    // characterCount() also counts the separator Qt keeps after the last block, so the last valid
    // cursor position is one less. For "a\n" the count is 3 and the match ends at 2.
    for (const SearchMatch &match : qAsConst(editor->search_positions))
        QVERIFY(match.document_end < editor->text->document()->characterCount());
}

// Edits do not move the list: a recorded start that a character typed
// before it left inside a pair is taken from the pair's start. Selected from
// inside, the next key left half a character, which a save cannot write.
void TestTextEditorSearch::moved_match_never_splits_a_character()
{
    show_text(QStringLiteral("😀ab"));
    editor->on_search(QStringLiteral("ab"));
    // The emoji takes two UTF-16 units, 0 and 1, so "ab" is 2-4 here.
    QCOMPARE(selection_of(editor), QStringLiteral("2-4"));
    QTextCursor start(editor->text->document());
    start.insertText(QStringLiteral("x"));
    // With one match in the list, next wraps back to the same entry. After the "x" the pair
    // occupies units 1 and 2, so the recorded start 2 falls between its halves and is moved back
    // to 1, while the end stays 4.
    editor->search_next();
    QCOMPARE(selection_of(editor), QStringLiteral("1-4"));
    QTest::keyClicks(editor->text, QStringLiteral("z"));
    // The selection 1-4 held the emoji and the "a"; typing replaces both and leaves the "b".
    QCOMPARE(editor->text->document()->toRawText(), QStringLiteral("xzb"));
}

void TestTextEditorSearch::first_occurrence_is_current_wherever_the_cursor_is()
{
    show_text(QStringLiteral("one x\ntwo x\nthree x"));
    // Position 15 is inside "three", so a search starting from the cursor would reach the "x" at
    // 18 first. The expected match is still the one at 4.
    put_cursor(15);
    editor->on_search(QStringLiteral("x"));
    QCOMPARE(editor->search_index, 0);
    QCOMPARE(selection_of(editor), QStringLiteral("4-5"));
}

void TestTextEditorSearch::empty_or_absent_pattern_leaves_selection_and_cursor_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("empty") << "";
    QTest::newRow("absent") << "zzz";
}

void TestTextEditorSearch::empty_or_absent_pattern_leaves_selection_and_cursor()
{
    QFETCH(QString, pattern);
    show_text(QStringLiteral("abc abc"));
    editor->on_search(QStringLiteral("abc"));
    QTextCursor cursor = editor->text->textCursor();
    // Anchor 5 and position 2 make a backwards selection unlike any match, so a selection that was
    // reset, turned round or put back on a match would show.
    cursor.setPosition(5);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);

    editor->on_search(pattern);
    QVERIFY(editor->search_positions.isEmpty());
    QCOMPARE(editor->search_index, -1);
    QCOMPARE(selection_of(editor), QStringLiteral("5-2"));
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), QStringLiteral("......."));
}

void TestTextEditorSearch::next_and_previous_wrap_around()
{
    show_text(QStringLiteral("x.x.x"));
    editor->on_search(QStringLiteral("x"));
    editor->search_next();
    editor->search_next();
    QCOMPARE(editor->search_index, 2);
    // From index 2, the last of three, next goes to 0; previous from 0 then goes back to 2.
    editor->search_next();
    QCOMPARE(editor->search_index, 0);
    QCOMPARE(selection_of(editor), QStringLiteral("0-1"));
    editor->search_previous();
    QCOMPARE(editor->search_index, 2);
    QCOMPARE(selection_of(editor), QStringLiteral("4-5"));
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), QStringLiteral("M.M.C"));
}

void TestTextEditorSearch::next_and_previous_after_an_empty_list_data()
{
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("marks");

    QTest::newRow("next: the first") << true << 0 << "C.....";
    // Stepping back from no current match lands on 1, not on the last match: it is where index -2
    // wraps to in a list of three, just as -2 gives 2 of four in select_takes_any_index().
    QTest::newRow("previous: the second of three") << false << 1 << "..C...";
}

void TestTextEditorSearch::next_and_previous_after_an_empty_list()
{
    QFETCH(bool, next);
    QFETCH(int, index);
    QFETCH(QString, marks);

    show_text(QStringLiteral("a.a.a."));
    editor->on_search(QStringLiteral("a"));
    // As a new opening of the search window leaves it: the marks were
    // removed by the closing, the list emptied, the pattern kept.
    editor->open_search_window();
    editor->on_search_window_close();
    editor->open_search_window();
    QVERIFY(editor->search_positions.isEmpty());
    QCOMPARE(editor->find_str, QStringLiteral("a"));

    // The list is empty but the pattern is kept, so either step has to search again before it can
    // select; the list then holds all three matches.
    next ? editor->search_next() : editor->search_previous();
    QCOMPARE(editor->search_positions.size(), 3);
    QCOMPARE(editor->search_index, index);
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), marks);
}

void TestTextEditorSearch::next_and_previous_without_a_pattern_change_nothing()
{
    show_text(QStringLiteral("abc"));
    put_cursor(1);
    // Two cases lead to an empty list: no search made yet, and below, a pattern that does not
    // occur. In both the index stays -1 and the cursor stays at 1.
    editor->search_next();
    editor->search_previous();
    QCOMPARE(editor->search_index, -1);
    QCOMPARE(selection_of(editor), QStringLiteral("1-1"));

    editor->on_search(QStringLiteral("zzz"));
    editor->search_next();
    editor->search_previous();
    QCOMPARE(editor->search_index, -1);
    QCOMPARE(selection_of(editor), QStringLiteral("1-1"));
}

void TestTextEditorSearch::select_takes_any_index()
{
    show_text(QStringLiteral("x x x x"));
    editor->on_search(QStringLiteral("x"));
    // Pairs of the index asked for and the index expected, modulo the four matches. -9 and 9 lie
    // more than one round outside the list, so adding or taking off 4 once would not be enough: -9
    // + 12 = 3 and 9 - 8 = 1.
    for (const auto &[index, expected] : {std::pair(-1, 3), std::pair(-2, 2), std::pair(4, 0), std::pair(-9, 3),
                                          std::pair(9, 1)}) {
        editor->_select_search_result(index);
        QCOMPARE(editor->search_index, expected);
    }
}

void TestTextEditorSearch::current_match_far_below_is_scrolled_into_view()
{
    QStringList lines;
    for (int i = 1; i <= 3000; ++i)
        lines << (i == 2500 ? QStringLiteral("needle") : QStringLiteral("line %1").arg(i));
    show_text(lines.join(QLatin1Char('\n')));
    put_cursor(0);
    // Kept to compare after the search: bringing a match into view must not move the keyboard
    // focus.
    QWidget *focused = QApplication::focusWidget();

    editor->on_search(QStringLiteral("needle"));
    QCoreApplication::processEvents();
    QVERIFY(editor->text->first_visible_block_number() <= 2499);
    QVERIFY(editor->text->last_visible_block_number() >= 2499);
    // The gutter numbers the lines now in view.
    editor->line_numbers->repaint();
    QVERIFY(editor->line_numbers->painted_numbers().contains(2500));
    QCOMPARE(QApplication::focusWidget(), focused);
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor).split(QLatin1Char('|')).at(2499), QStringLiteral("CCCCCC"));
}

void TestTextEditorSearch::marks_over_token_colours_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("dark") << "dark";
    QTest::newRow("light") << "light";
}

// A keyword marked as a match and one as the current match show the search
// colours, not the keyword's, in either theme; so do they after a switch.
void TestTextEditorSearch::marks_over_token_colours()
{
    QFETCH(QString, theme);
    theme == QLatin1String("dark") ? editor->set_dark_theme() : editor->set_light_theme();
    show_text(QStringLiteral("def f():\n    def g(): pass\n"));
    editor->on_search(QStringLiteral("def"));
    editor->highlight_syntax();

    const ThemeColours colours = ThemeColours::for_theme(theme);
    // Positions 1 and 14 are the middle letters of the two "def"s: the first line takes 0 to 7,
    // its break 8, the indent 9 to 12, and the second "def" starts at 13. The first is the current
    // match, the second a plain mark.
    const seen_colours::Seen current = seen_colours::seen_at(editor, 1);
    QCOMPARE(current.foreground, *colours.search_current.foreground);
    QCOMPARE(current.background, *colours.search_current.background);
    const seen_colours::Seen marked = seen_colours::seen_at(editor, 14);
    QCOMPARE(marked.foreground, *colours.highlight.foreground);
    QCOMPARE(marked.background, *colours.highlight.background);
    // Unmarked, the same keyword has its token colour.
    const QColor keyword(editor->syntax_colors.value(theme, QStringLiteral("keyword")));
    editor->on_search_window_close();
    editor->highlight_syntax();
    // Read at the second "def", because the first one may still be selected after the closing.
    QCOMPARE(seen_colours::seen_at(editor, 14).foreground, keyword);
}

void TestTextEditorSearch::marks_move_with_the_text_but_the_list_does_not()
{
    show_text(QStringLiteral("ab ab\nab"));
    editor->on_search(QStringLiteral("ab"));
    const QVector<SearchMatch> found = editor->search_positions;
    // Drops the selection the search made; otherwise the typed letters would replace the first
    // "ab" instead of pushing it along.
    put_cursor(0);
    QTest::keyClicks(editor->text, QStringLiteral("zz"));
    QTest::keyClick(editor->text, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The text is now "zz", "ab ab" and "ab". The marks have followed their words one line down
    // without a new search, while the list below still equals the copy taken before typing.
    QCOMPARE(mark_codes(editor), QStringLiteral("..|CC.MM|MM"));
    QCOMPARE(editor->search_positions, found);
    // Closing the window removes every mark; the selection stays.
    editor->open_search_window();
    // Searched afresh because the old list no longer fits the text. The first "ab" is selected
    // when the window closes, and the expected string has only dots: mark_codes() does not report
    // a selection as a mark.
    editor->on_search(QStringLiteral("ab"));
    const QString selected = selection_of(editor);
    editor->on_search_window_close();
    editor->highlight_syntax();
    QCOMPARE(mark_codes(editor), QStringLiteral("..|.....|.."));
    QCOMPARE(selection_of(editor), selected);
}

void TestTextEditorSearch::non_bmp_match_is_selected_whole()
{
    const QString face = QString::fromUcs4(U"\U0001F600");
    show_text("a" + face + "b a" + face + "b");
    editor->on_search(face + "b");
    // In characters each emoji counts once, so the matches start at 1 and 5 and the first ends at
    // 3. In UTF-16 units the second one is 6-9, as compared at the end.
    QCOMPARE(starts_of(editor), QStringLiteral("1 5"));
    QCOMPARE(editor->search_positions.first().end, 3);
    QCOMPARE(editor->text->textCursor().selectedText(), face + "b");
    editor->search_next();
    QCOMPARE(editor->text->textCursor().selectedText(), face + "b");
    QCOMPARE(selection_of(editor), QStringLiteral("6-9"));
}

// The list keeps each match as a line and a column: typing on one line
// leaves the matches of the other lines where they were.
void TestTextEditorSearch::edits_on_other_lines_leave_the_list_in_place()
{
    show_text(QStringLiteral("foo\nbar foo\nbaz foo"));
    editor->on_search(QStringLiteral("foo"));
    QTextCursor cursor(editor->text->document());
    // A new cursor on the document stands at its start, so the first line becomes "xxfoo" and the
    // editor's own cursor is not used for typing.
    cursor.insertText(QStringLiteral("xx"));
    editor->search_next();
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("foo"));
    QCOMPARE(editor->text->textCursor().blockNumber(), 1);
    editor->search_next();
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("foo"));
    QCOMPARE(editor->text->textCursor().blockNumber(), 2);
    // On the edited line the recorded column stands.
    editor->search_next();
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("xxf"));
    // A line that is gone: the end of the text.
    QTextCursor all(editor->text->document());
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    all.insertText(QStringLiteral("one line"));
    // Match 2 was on the third line, and the text now has one. The cursor goes to 8, the length of
    // "one line", with nothing selected.
    editor->_select_search_result(2);
    QVERIFY(!editor->text->textCursor().hasSelection());
    QCOMPARE(editor->text->textCursor().position(), 8);
}

// Marks removed by a search that finds nothing, an empty search or the
// window's closing leave the screen at once, with no key or click in the
// text to repaint it.
void TestTextEditorSearch::marks_go_from_the_screen_at_once_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("absent pattern") << QStringLiteral("search:xyz");
    QTest::newRow("empty pattern") << QStringLiteral("search:");
    QTest::newRow("window closed") << QStringLiteral("close");
}

void TestTextEditorSearch::marks_go_from_the_screen_at_once()
{
    QFETCH(QString, action);
    show_text(QStringLiteral("abc abc"));
    if (action == QLatin1String("close"))
        editor->open_search_window();
    editor->on_search(QStringLiteral("abc"));
    // Every paint asked for so far is done.
    QTest::qWait(100);
    QCOMPARE(mark_codes(editor), QStringLiteral("CCC.MMM"));

    if (action == QLatin1String("close"))
        editor->on_search_window_close();
    else
        editor->on_search(action.mid(7));
    // Only the event loop runs here: calling highlight_syntax(), as other tests do, would refresh
    // the marks and prove nothing about the removal.
    QCoreApplication::processEvents();
    QCOMPARE(mark_codes(editor), QStringLiteral("......."));
}

QTEST_MAIN(TestTextEditorSearch)
#include "tst_text_editor_search.moc"
