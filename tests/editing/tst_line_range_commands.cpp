/*
 * Runs the comment, uncomment, prefix and remove commands through the Edit menu and checks what
 * the user would see afterwards. A test puts a text and a selection into the editor, calls choose,
 * which prepares the prompt's answer and triggers the entry, and then compares text, selection,
 * flags, undo, search marks, scroll position or colours. set_marked and marked translate between
 * marked strings and the editor's state. init and cleanup give each data row its own editor, so
 * the modified flag and the undo history start fresh.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/text_editor.h"
#include "editing/input_prompt.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/moving_ranges.h"
#include "support/editor_fixture.h"
#include "support/format_texts.h"
#include "support/menu_entries.h"
#include "support/prompt_driver.h"
#include "text/code_points.h"
#include "view/text_area.h"

// The four line-range commands end to end: a selection, the Edit menu
// entry (and the prompt's answer), then the text, the cursor, the
// selection, the modified flag, the title and the undo history.
//
// Marked texts: '{' is the selection's anchor and '}' its moving end (the
// cursor); '|' is the cursor with nothing selected.
class TestLineRangeCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rewrites_lines_data();
    void rewrites_lines();
    void without_selection_data();
    void without_selection();
    void one_undo_restores_data();
    void one_undo_restores();
    void marks_on_the_range_go_data();
    void marks_on_the_range_go();
    void display_follows_at_once();
    void view_stays_with_the_range_data();
    void view_stays_with_the_range();
    void colours_match_a_fresh_editor_data();
    void colours_match_a_fresh_editor();

private:
    void set_marked(const QString &marked);
    QString marked() const;
    // Chooses the Edit menu entry, answering its prompt with `answer` when
    // one comes.
    void choose(const QString &entry, const QString &answer, PromptDriver &driver);

    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestLineRangeCommands::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
}

void TestLineRangeCommands::cleanup()
{
    fixture.reset();
}

// Without '{' the cursor stays at the start of the document with nothing selected. A '|' is not
// read here and would end up in the text; only marked() writes it.
void TestLineRangeCommands::set_marked(const QString &marked_text)
{
    QString plain = marked_text;
    // Looked up while '}' may still stand before it, so a backward selection counts one too many,
    // which is corrected below: in "}ab{\nc" this gives 3, the position is 0, and the anchor
    // becomes 2.
    const int anchor = plain.indexOf(QLatin1Char('{'));
    plain.remove(QLatin1Char('{'));
    const int position = plain.indexOf(QLatin1Char('}'));
    plain.remove(QLatin1Char('}'));
    editor->text->setPlainText(plain);
    // Gives the command under test a clear flag to set, or to leave alone.
    editor->text->document()->setModified(false);
    editor->_update_title();  // as the places that clear the flag do
    QTextCursor cursor(editor->text->document());
    if (anchor >= 0) {
        // Positions in the text without the other marker.
        cursor.setPosition(anchor > position ? anchor - 1 : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    }
    editor->text->setTextCursor(cursor);
}

QString TestLineRangeCommands::marked() const
{
    const QTextCursor cursor = editor->text->textCursor();
    QString text = fixture->content();
    if (!cursor.hasSelection())
        return text.insert(cursor.position(), QLatin1Char('|'));
    // The marker at the higher position goes in first, so that the lower position is still right
    // for the second one.
    if (cursor.anchor() < cursor.position())
        return text.insert(cursor.position(), QLatin1Char('}')).insert(cursor.anchor(), QLatin1Char('{'));
    return text.insert(cursor.anchor(), QLatin1Char('{')).insert(cursor.position(), QLatin1Char('}'));
}

void TestLineRangeCommands::choose(const QString &entry, const QString &answer, PromptDriver &driver)
{
    // The answer has to be prepared before trigger(), which does not return while a prompt waits.
    // The driver belongs to the caller, who can read came and message from it afterwards.
    driver.answer(answer);
    QAction *action = menu_entries::action(fixture->root, QStringLiteral("編集"), entry);
    QVERIFY(action);
    action->trigger();
}

void TestLineRangeCommands::rewrites_lines_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before");  // marked, or "all:" and the text for 全選択
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");   // marked
    QTest::addColumn<bool>("modified");

    const QString comment = QStringLiteral("コメント");
    const QString uncomment = QStringLiteral("アンコメント");
    const QString prefix = QStringLiteral("行頭に文字追加");
    const QString remove = QStringLiteral("行頭から文字削除");

    // The selection itself is not restored: after a rewrite the cursor stands at the end of the
    // last rewritten line, here position 8, with nothing selected.
    QTest::newRow("comment: characters in one line take the whole line")
        << "python" << "x\nab{c}d\ny" << comment << "" << "x\n# abcd|\ny" << true;
    QTest::newRow("comment: a selection ending at a line start takes that line in")
        << "python" << "{a\nb\n}c\nd" << comment << "" << "# a\n# b\n# c|\nd" << true;
    QTest::newRow("comment: selected backwards") << "python" << "}ab{\nc" << comment << "" << "# ab|\nc" << true;
    QTest::newRow("comment: text mode token") << "text" << "{a\n\nb}" << comment << "" << "# a\n# \n# b|" << true;
    QTest::newRow("comment: javascript token") << "javascript" << "{a}" << comment << "" << "// a|" << true;
    QTest::newRow("comment: html markers on their own lines")
        << "html" << "x\n{a\nb}\ny" << comment << "" << "x\n<!--\na\nb\n-->|\ny" << true;
    QTest::newRow("comment: select all, no line feed at the end")
        << "python" << "all:a\nb" << comment << "" << "# a\n# b|" << true;
    QTest::newRow("comment: select all, line feed at the end")
        << "python" << "all:a\n" << comment << "" << "# a\n# |" << true;
    // The line feed at the end leaves an empty last line in the range, so the closing marker comes
    // after it and not directly after "a".
    QTest::newRow("comment: html, select all, line feed at the end")
        << "html" << "all:a\n" << comment << "" << "<!--\na\n\n-->|" << true;

    // One token with its blank goes, and only from the very start of a line: "#b" has no blank, "
    // # c" does not start with the token, and "# # d" keeps its second one.
    QTest::newRow("uncomment: only token and blank at the start")
        << "python" << "{# a\n#b\n  # c\n# # d}" << uncomment << "" << "a\n#b\n  # c\n# d|" << true;
    // Being rewritten shows in the cleared selection and the set flag, even though the text is the
    // same.
    QTest::newRow("uncomment: no line changes, still rewritten")
        << "python" << "{a\nb}" << uncomment << "" << "a\nb|" << true;
    QTest::newRow("uncomment: select all, line feed at the end")
        << "python" << "all:# a\n" << uncomment << "" << "a\n|" << true;
    QTest::newRow("uncomment: html one line with blanks")
        << "html" << "{<!-- word -->}" << uncomment << "" << "word|" << true;
    QTest::newRow("uncomment: html, select all on a commented document")
        << "html" << "all:<!--\na\n-->" << uncomment << "" << "a|" << true;
    QTest::newRow("uncomment: html without markers changes nothing")
        << "html" << "{a}\nb" << uncomment << "" << "{a}\nb" << false;
    // The empty last line belongs to the range, which therefore does not end in the closing marker
    // as it does two rows up.
    QTest::newRow("uncomment: html, select all, line feed at the end changes nothing")
        << "html" << "all:<!--\na\n-->\n" << uncomment << "" << "{<!--\na\n-->\n}" << false;

    QTest::newRow("prefix: every line, empty ones too")
        << "python" << "{a\n\nb}" << prefix << "> " << "> a\n> \n> b|" << true;
    QTest::newRow("prefix: blanks only") << "python" << "{a\nb}" << prefix << "  " << "  a\n  b|" << true;
    QTest::newRow("prefix: select all, line feed at the end")
        << "python" << "all:a\n" << prefix << "-" << "-a\n-|" << true;
    // Pasted into the prompt: each line gets the break and what follows it.
    QTest::newRow("prefix: a line break pasted into the answer")
        << "python" << "{a\nb}\nc" << prefix << "x\ny" << "x\nya\nx\nyb|\nc" << true;
    QTest::newRow("prefix: no-break space and line separator kept")
        << "python" << "{a}" << prefix << "\u00A0\u2028" << "\u00A0\u2028a|" << true;
    QTest::newRow("prefix: empty answer changes nothing")
        << "python" << "{a}" << prefix << "" << "{a}" << false;

    // A line shorter than the count becomes empty: "d" loses its one character, and its line
    // stays.
    QTest::newRow("remove: two characters") << "python" << "{abc\nd}\ne" << remove << "2" << "c\n|\ne" << true;
    QTest::newRow("remove: zero rewrites and marks the document")
        << "python" << "{ab}" << remove << "0" << "ab|" << true;
    QTest::newRow("remove: full-width twelve")
        << "python" << "{abcdefghijklmn}" << remove << "\uFF11\uFF12" << "mn|" << true;
    // Counted in code points: U+1F600 is two UTF-16 units, and removing a single unit would leave
    // half a character.
    QTest::newRow("remove: a non-BMP character is one")
        << "python" << "{\U0001F600a\n\U0001F601\U0001F602b}" << remove << "1" << "a\n\U0001F602b|" << true;
    // The number is far too big for a 64-bit integer. It must act as more than any line has, and
    // not be refused or wrap round to a small one.
    QTest::newRow("remove: fifty nines empty every line")
        << "python" << "{ab\nc}" << remove << QString(50, u'9') << "\n|" << true;
    QTest::newRow("remove: leading blank does nothing") << "python" << "{ab}" << remove << " 1" << "{ab}" << false;
    QTest::newRow("remove: sign does nothing") << "python" << "{ab}" << remove << "-1" << "{ab}" << false;
    QTest::newRow("remove: decimal point does nothing") << "python" << "{ab}" << remove << "1.0" << "{ab}" << false;
}

void TestLineRangeCommands::rewrites_lines()
{
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    QFETCH(bool, modified);

    editor->change_language(mode);
    if (before.startsWith(QLatin1String("all:"))) {
        // Drops the four characters of "all:"; these rows go through the editor's own select-all
        // command instead of markers.
        set_marked(before.mid(4));
        editor->select_all();
    } else {
        set_marked(before);
    }
    PromptDriver driver;
    choose(entry, answer, driver);

    QCOMPARE(marked(), after);
    QCOMPARE(fixture->modified(), modified);
    // The title's star is updated separately from the flag, as set_marked shows, so both are
    // checked.
    QCOMPARE(fixture->root->windowTitle().endsWith(QLatin1String(" *")), modified);
    QVERIFY(fixture->dialogs.shown.isEmpty());
    // The status bar counts the characters of the text as it now stands.
    const int characters = code_points::count(editor->text->document()->toRawText());
    // The blank after %1 keeps a count of 1 from matching the beginning of 12.
    QVERIFY2(editor->status_bar->text().contains(QStringLiteral("総文字数: %1 ").arg(characters)),
             qPrintable(editor->status_bar->text()));
}

// Comment and uncomment look at the selection first; the two commands with
// an argument ask first, and tell of the missing selection only after a
// valid answer.
void TestLineRangeCommands::without_selection_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("info");  // the information box's text, or empty for none

    QTest::newRow("comment") << "コメント" << "" << false << "コメントする範囲を選択してください。";
    QTest::newRow("uncomment") << "アンコメント" << "" << false << "アンコメントする範囲を選択してください。";
    QTest::newRow("prefix") << "行頭に文字追加" << "x" << true << "範囲を選択してください。";
    QTest::newRow("prefix, empty answer") << "行頭に文字追加" << "" << true << "";
    QTest::newRow("remove") << "行頭から文字削除" << "1" << true << "範囲を選択してください。";
    QTest::newRow("remove, no number") << "行頭から文字削除" << "x" << true << "";
}

void TestLineRangeCommands::without_selection()
{
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QFETCH(bool, prompt);
    QFETCH(QString, info);

    set_marked(QStringLiteral("ab"));
    PromptDriver driver;
    choose(entry, answer, driver);

    QCOMPARE(driver.came, prompt);
    if (prompt) {
        const QString expected_message = entry == QStringLiteral("行頭に文字追加")
                                             ? QStringLiteral("行頭に追加する文字列を入力してください：")
                                             : QStringLiteral("行頭から削除する文字数を入力してください：");
        QCOMPARE(driver.message, expected_message);
    }
    if (info.isEmpty()) {
        QVERIFY(fixture->dialogs.shown.isEmpty());
    } else {
        QCOMPARE(fixture->dialogs.kinds(), QStringLiteral("info"));
        QCOMPARE(fixture->dialogs.shown.first().title, QStringLiteral("情報"));
        QCOMPARE(fixture->dialogs.shown.first().text, info);
    }
    QCOMPARE(fixture->content(), QStringLiteral("ab"));
    QVERIFY(!fixture->modified());
}

void TestLineRangeCommands::one_undo_restores_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");

    QTest::newRow("comment") << "python" << "コメント" << "";
    QTest::newRow("uncomment") << "python" << "アンコメント" << "";
    QTest::newRow("html comment") << "html" << "コメント" << "";
    QTest::newRow("prefix") << "python" << "行頭に文字追加" << "> ";
    QTest::newRow("remove") << "python" << "行頭から文字削除" << "3";
    // The text does not change here, yet the command needs a step of its own: without one, the
    // single undo would take back the typed "z".
    QTest::newRow("remove zero") << "python" << "行頭から文字削除" << "0";
}

// One Ctrl+Z gives back exactly the text before the command, and the
// document counts as unchanged again.
void TestLineRangeCommands::one_undo_restores()
{
    QFETCH(QString, mode);
    QFETCH(QString, entry);
    QFETCH(QString, answer);

    editor->change_language(mode);
    const QString text = QStringLiteral("first\n# a\n  b\n\n# c d\nlast");
    editor->text->setPlainText(text);
    QTest::keyClicks(editor->text, QStringLiteral("z"));  // an earlier step the undo must not reach
    const QString before = fixture->content();
    // Qt remembers this undo position as the unmodified one, so undoing back to it clears the flag
    // by itself.
    editor->text->document()->setModified(false);
    QTextCursor cursor(editor->text->document()->findBlockByNumber(1));
    cursor.setPosition(editor->text->document()->findBlockByNumber(4).position() + 2, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);

    PromptDriver driver;
    choose(entry, answer, driver);
    QVERIFY(fixture->modified());
    editor->undo();
    QCOMPARE(fixture->content(), before);
    QVERIFY(!fixture->modified());
}

// Search marks on the rewritten lines go, as with a deleted range; marks
// elsewhere stay on their characters.
void TestLineRangeCommands::marks_on_the_range_go_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("lines change") << "2";
    QTest::newRow("no line changes") << "0";
}

void TestLineRangeCommands::marks_on_the_range_go()
{
    QFETCH(QString, answer);
    editor->text->setPlainText(QStringLiteral("abc\nabc\nabc\nabc"));
    MovingRanges &marks = editor->highlighter()->match_ranges();
    // Each range is a start and a length, one on each line; the lines start at 0, 4, 8 and 12. The
    // selection made next runs from 4 to 10, so the marks at 5 and 9 are on the range.
    marks.set_ranges({{0, 2}, {5, 2}, {9, 2}, {13, 2}});
    QTextCursor cursor(editor->text->document()->findBlockByNumber(1));
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);

    PromptDriver driver;
    choose(QStringLiteral("行頭から文字削除"), answer, driver);
    // Two characters off each of two lines is 4, which moves the mark on the last line from 13 to
    // 9. With "0" no text moves, but the two marks in the range still go.
    const int shift = answer == QLatin1String("2") ? 4 : 0;
    QCOMPARE(marks.ranges(), (QVector<MovingRanges::Range>{{0, 2}, {13 - shift, 2}}));
}

// Gutter, status bar and colours follow the command at once, without a key
// release.
void TestLineRangeCommands::display_follows_at_once()
{
    editor->change_language(QStringLiteral("html"));
    set_marked(QStringLiteral("{a}"));
    const QString status_before = editor->status_bar->text();
    PromptDriver driver;
    choose(QStringLiteral("コメント"), QString(), driver);
    QCOMPARE(editor->text->document()->blockCount(), 3);
    QVERIFY(editor->status_bar->text() != status_before);
    QCoreApplication::processEvents();
    // The highlighter is not told to finish, as the colour tests do with ensure_all; the colours
    // have to come from ordinary events and painting.
    editor->text->viewport()->repaint();
    const QTextBlock opener = editor->text->document()->firstBlock();
    QVERIFY2(!opener.layout()->formats().isEmpty(), "the new comment line is not coloured");
}

// The view does not chase the cursor to the end of the new text: the range
// is replaced where it stands, so a top line inside it gives way to the
// range's first line, and a view above or below it keeps its text.
void TestLineRangeCommands::view_stays_with_the_range_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("first");  // selected lines; -1: 全選択
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("top");  // the view's top line before; -1: where the selection put it
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("added_lines");
    QTest::addColumn<int>("expected_top");

    QTest::newRow("whole file after select all") << "python" << -1 << -1 << -1 << "コメント" << "" << 0 << 0;
    QTest::newRow("prefix, whole file") << "c" << -1 << -1 << -1 << "行頭に文字追加" << "x " << 0 << 0;
    QTest::newRow("range below the view") << "python" << 150 << 160 << 0 << "コメント" << "" << 0 << 0;
    QTest::newRow("top inside the range") << "python" << 10 << 150 << 100 << "アンコメント" << "" << 0 << 10;
    QTest::newRow("top on the range's first line") << "python" << 40 << 150 << 40 << "コメント" << "" << 0 << 40;
    QTest::newRow("top below the range, two lines more") << "html" << 10 << 20 << 100 << "コメント" << "" << 2 << 102;
    // A pasted answer may hold a line break: each line becomes two.
    QTest::newRow("top below the range, a prefix of two lines")
        << "python" << 10 << 20 << 100 << "行頭に文字追加" << "x\ny" << 11 << 111;
}

void TestLineRangeCommands::view_stays_with_the_range()
{
    QFETCH(QString, mode);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, top);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QFETCH(int, added_lines);
    QFETCH(int, expected_top);

    editor->change_language(mode);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("# line %1").arg(i);
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    QTextDocument &document = *editor->text->document();
    if (first < 0) {
        editor->select_all();
    } else {
        QTextCursor cursor(document.findBlockByNumber(first));
        cursor.setPosition(document.findBlockByNumber(last).position() + 3, QTextCursor::KeepAnchor);
        editor->text->setTextCursor(cursor);
    }
    // Comes after the selection, because setting the cursor can scroll the view.
    if (top >= 0)
        editor->text->verticalScrollBar()->setValue(top);
    QVERIFY(editor->text->first_visible_block_number() > 0 || top == 0);
    const QString top_text = document.findBlockByNumber(editor->text->first_visible_block_number()).text();

    PromptDriver driver;
    choose(entry, answer, driver);

    QCOMPARE(editor->text->first_visible_block_number(), expected_top);
    // Compared only when the top line was outside the range; inside it, the view may move to
    // another line, whose text may have been rewritten.
    if (first >= 0 && (top < first || top > last))
        QCOMPARE(document.findBlockByNumber(editor->text->first_visible_block_number()).text(), top_text);
    // The cursor stood at the range's end and stays at the end of the new
    // text, nothing selected, wherever the view is.
    const QTextCursor cursor = editor->text->textCursor();
    QVERIFY(!cursor.hasSelection());
    // length() counts the block's separator, so - 1 gives the end of the line's text. In the html
    // row the last line is 20 + 2 = 22, the closing marker.
    const QTextBlock end_block = document.findBlockByNumber(first < 0 ? document.blockCount() - 1 : last + added_lines);
    QCOMPARE(cursor.position(), end_block.position() + end_block.length() - 1);
}

// The colours after a command, which edits only the lines it changes, are
// those of an editor that was given the resulting text at once: lines whose
// lexer state changed below the range are coloured again too.
void TestLineRangeCommands::colours_match_a_fresh_editor_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");

    // Commenting out the opening quotes turns the next ''', which used to close the string, into
    // an opening one, so colours change on lines the command never touched: "y = 2" becomes string
    // text and "z" stops being it.
    QTest::newRow("comment opens a string below") << "python" << "x = 1\n{s = '''}\nabc\n'''\ny = 2\n'''\nz"
                                                  << "コメント" << "";
    // The reverse: the opener counts again, so "abc" becomes string text and "y = 2" becomes code.
    QTest::newRow("uncomment closes it again") << "python" << "x = 1\n{# s = '''}\nabc\n'''\ny = 2" << "アンコメント"
                                               << "";
    QTest::newRow("html markers") << "html" << "<p>\n{<b>x</b>}\n</p>" << "コメント" << "";
    QTest::newRow("text mode classes") << "text" << "{ab\n\u3000c}\nd" << "行頭に文字追加" << "Ａ1";
    QTest::newRow("prefix with a line break opens a comment") << "c" << "{a\nb}\nc" << "行頭に文字追加" << "/*\n";
    QTest::newRow("cut into a comment") << "c" << "{a /*\n*/ b}\nc" << "行頭から文字削除" << "2";
}

void TestLineRangeCommands::colours_match_a_fresh_editor()
{
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, answer);

    editor->change_language(mode);
    set_marked(before);
    // Colours the old text completely first, so that a line the command fails to colour again
    // keeps a visible old state.
    editor->highlighter()->ensure_all();
    PromptDriver driver;
    choose(entry, answer, driver);
    editor->highlighter()->ensure_all();

    // A second editor gives the reference: same mode, same text, but coloured from scratch with no
    // earlier lexer states.
    EditorFixture fresh;
    fresh.editor->change_language(mode);
    fresh.editor->text->setPlainText(fixture->content());
    fresh.editor->highlighter()->ensure_all();
    QTextBlock seen = editor->text->document()->firstBlock();
    QTextBlock expected = fresh.editor->text->document()->firstBlock();
    // Walks both documents in step, block against block; the edited one running out of lines early
    // fails the row.
    for (; expected.isValid(); seen = seen.next(), expected = expected.next()) {
        QVERIFY(seen.isValid());
        QCOMPARE(format_texts(seen.layout()->formats()), format_texts(expected.layout()->formats()));
    }
}

QTEST_MAIN(TestLineRangeCommands)
#include "tst_line_range_commands.moc"
