#include "app/text_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

#include <QKeyEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/application_keys.h"
#include "text/dialogs.h"
#include "editing/auto_indent.h"
#include "editing/input_prompt.h"
#include "editing/line_range.h"
#include "editing/line_transforms.h"
#include "editing/range_rewriter.h"
#include "editing/trailing_white_space.h"
#include "highlight/buffer_highlighter.h"
#include "text/whole_number.h"
#include "view/text_area.h"

// The status bar heard of the change while Qt still had the cursor where
// the change was; when the cursor then goes back to where it stood, Qt
// reports no move, so the bar is brought up to date after.
void TextEditor::undo()
{
    text->undo();
    _update_status_bar();
}

void TextEditor::redo()
{
    text->redo();
    _update_status_bar();
}

void TextEditor::cut()
{
    text->cut_selection();
}

void TextEditor::copy()
{
    text->copy_selection();
}

void TextEditor::paste()
{
    text->paste();
}

void TextEditor::select_all()
{
    // The selection covers the whole buffer; the cursor ends at the end of
    // the document and is scrolled into view.
    text->selectAll();
    text->ensureCursorVisible();
}

void TextEditor::copy_all_text()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(buffer_text());
}

void TextEditor::clear_text()
{
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void TextEditor::remove_trailing_spaces()
{
    QTextDocument &document = *text->document();
    const LineRange all = LineRange::whole(document);
    const TextLines lines = all.lines(document);
    const std::optional<TextLines> stripped = trailing_white_space::removed(lines);
    if (!stripped)
        return;  // nothing would change: not even the empty lines at the end go
    const int end =
        RangeRewriter(*_highlighter, *_character_count).rewrite(all, lines.lines(), stripped->lines());
    // The cursor at the end of the document, the view at its start (without
    // passing by the end, whose lines would all be coloured first).
    text->place_cursor(end, {});
    text->horizontalScrollBar()->setValue(0);
    highlight_syntax();
}

void TextEditor::_rewrite_selected_lines(
    const QString &no_selection, const std::function<std::optional<TextLines>(const TextLines &)> &transform)
{
    const std::optional<LineRange> range = LineRange::of_selection(text->selection());
    if (!range) {
        _dialogs->show_info(root, QStringLiteral("情報"), no_selection);
        return;
    }
    QTextDocument &document = *text->document();
    const TextLines lines = range->lines(document);
    const std::optional<TextLines> new_lines = transform(lines);
    if (!new_lines)
        return;
    // A cursor that stood in the range goes to the end of the new text; one
    // elsewhere (a jump keeps the selection apart from it) stays where the
    // edits moved it. The view does not follow the cursor: the range is
    // replaced where it stands, as when the text area's own text is
    // replaced, so a view whose top line was in the range shows the
    // range's first line at the top.
    const int at = text->textCursor().position();
    const bool inside = at >= range->start && at <= range->end;
    const TextArea::ViewTop before = text->view_top();
    const int blocks_before = document.blockCount();
    const int end = RangeRewriter(*_highlighter, *_character_count).rewrite(*range, lines.lines(), new_lines->lines());
    // Counted in the document: an added text may hold line breaks of its own.
    const LineRange::ViewTop top =
        range->view_after_rewrite({before.block, before.display_line}, document.blockCount() - blocks_before);
    text->place_cursor(inside ? end : text->textCursor().position(), {top.block, top.display_line});
}

void TextEditor::comment_selection()
{
    _rewrite_selected_lines(QStringLiteral("コメントする範囲を選択してください。"),
                            [this](const TextLines &lines) -> std::optional<TextLines> {
                                if (language_mode == QLatin1String("html"))
                                    return line_transforms::html_comment(lines);
                                return line_transforms::comment(lines, current_comment_token);
                            });
}

void TextEditor::uncomment_selection()
{
    _rewrite_selected_lines(QStringLiteral("アンコメントする範囲を選択してください。"),
                            [this](const TextLines &lines) -> std::optional<TextLines> {
                                if (language_mode == QLatin1String("html"))
                                    return line_transforms::html_uncomment(lines);
                                return line_transforms::uncomment(lines, current_comment_token);
                            });
}

void TextEditor::add_prefix_to_lines()
{
    // Asks first: the prompt shows even without a selection.
    const QString prefix = prompt_user(QStringLiteral("行頭に追加する文字列を入力してください："));
    if (prefix.isEmpty())
        return;
    _rewrite_selected_lines(QStringLiteral("範囲を選択してください。"),
                            [&prefix](const TextLines &lines) -> std::optional<TextLines> {
                                return line_transforms::add_prefix(lines, prefix);
                            });
}

void TextEditor::remove_prefix_by_length()
{
    const std::optional<qint64> count =
        whole_number::read_digits(prompt_user(QStringLiteral("行頭から削除する文字数を入力してください：")));
    if (!count)
        return;
    _rewrite_selected_lines(QStringLiteral("範囲を選択してください。"),
                            [count](const TextLines &lines) -> std::optional<TextLines> {
                                return line_transforms::remove_prefix(lines, *count);
                            });
}

QString TextEditor::prompt_user(const QString &message)
{
    InputPrompt prompt(message, root);
    application_keys().add_window(&prompt);
    return prompt.ask();
}

bool TextEditor::_on_auto_indent(QKeyEvent *event)
{
    // Shift+Return is Return too: the text area's own meaning of it, a
    // U+2028 line separator inside the line, would reach the file as such.
    // Other modified Returns keep the text area's meaning.
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    if ((event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        return false;
    QTextCursor cursor = text->textCursor();
    // Return that confirms a composition is the input method's.
    if (const QTextLayout *layout = cursor.block().layout(); layout && !layout->preeditAreaText().isEmpty())
        return true;
    // A selection goes first, as with every key that types: the line is
    // the one the cursor then stands in.
    const QTextDocument &document = *text->document();
    const QTextBlock first = document.findBlock(cursor.selectionStart());
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    const int column = cursor.selectionStart() - first.position();
    const QString line = first.text().left(column) + last.text().mid(cursor.selectionEnd() - last.position());
    const QString indent = auto_indent::after_break(line, column, tab_width);
    if (indent.isEmpty() && !shifted)
        return false;
    cursor.beginEditBlock();
    cursor.insertText(QLatin1Char('\n') + indent);
    cursor.endEditBlock();
    text->setTextCursor(cursor);
    return true;
}
