#include "app/text_editor.h"

#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/application_keys.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/colour_refresh.h"
#include "highlight/moving_ranges.h"
#include "search/document_span.h"
#include "search/goto_line_window.h"
#include "search/line_target.h"
#include "search/replacement_edits.h"
#include "search/search_engine.h"
#include "search/search_window.h"
#include "text/plain_text.h"
#include "text/whole_number.h"
#include "view/text_area.h"

// ---- the engine --------------------------------------------------------------

void TextEditor::on_search(const QString &search_str)
{
    find_str = search_str;
    _collect_search_results();
    highlight_search_results();
    if (!search_positions.isEmpty())
        _select_search_result(0);
}

void TextEditor::_collect_search_results()
{
    _collect_search_results_in(_searched_text());
}

void TextEditor::_collect_search_results_in(const QString &searched)
{
    search_index = -1;
    _collected_case_sensitive = _case_sensitive;
    search_positions = SearchEngine(find_str, _case_sensitive).find_all(searched);
}

QString TextEditor::_searched_text() const
{
    // The raw text has the document's positions and characters; only a
    // pattern over a line end needs the line ends as line feeds. Not the
    // buffer text: its closing line feed is not in the document, and a match
    // on it listed a range past the document's end, which 全置換 then
    // filled in without deleting anything.
    const QString raw = text->document()->toRawText();
    return SearchEngine(find_str, _case_sensitive).spans_lines() ? plain_text::with_line_feeds(raw) : raw;
}

void TextEditor::highlight_search_results()
{
    _remove_search_marks();
    if (find_str.isEmpty())
        return;
    QVector<MovingRanges::Range> ranges;
    ranges.reserve(search_positions.size());
    for (const SearchMatch &match : qAsConst(search_positions))
        ranges.append({match.document_start, match.document_end - match.document_start});
    _highlighter->match_ranges().set_ranges(ranges);
    _configure_search_tag();
    _colour_refresh->keep_search_tags_on_top();
}

void TextEditor::_select_search_result(int index)
{
    if (search_positions.isEmpty())
        return;
    const qint64 count = search_positions.size();
    search_index = int(((index % count) + count) % count);
    const SearchMatch &match = search_positions[search_index];
    // The list is not moved by edits: its start is the line and column it
    // was recorded at, taken in the text as it is now (past a line's end is
    // its end, past the last line the end of the text), and its end that
    // many characters on. An edit on another line leaves it in place.
    const QTextDocument &document = *text->document();
    const int start = document_span::at_line_column(document, match.line, match.column);
    const int end = document_span::end_after(document, start, match.end - match.start);
    _highlighter->current_match_ranges().set_ranges({{start, end - start}});
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Scrolls the match into view; the keyboard focus stays where it is.
    text->setTextCursor(cursor);
}

void TextEditor::search_next()
{
    if (find_str.isEmpty())
        return;
    if (search_positions.isEmpty())
        _collect_search_results();
    if (!search_positions.isEmpty())
        _select_search_result(search_index + 1);
}

void TextEditor::search_previous()
{
    if (find_str.isEmpty())
        return;
    if (search_positions.isEmpty())
        _collect_search_results();
    if (!search_positions.isEmpty())
        _select_search_result(search_index - 1);
}

void TextEditor::_remove_search_marks()
{
    _highlighter->match_ranges().clear();
    _highlighter->current_match_ranges().clear();
    // The lines in view are formatted again as they are painted; nothing
    // else may ask for a paint (a search that finds nothing selects
    // nothing), and the old marks would stay on screen.
    text->viewport()->update();
}

// ---- the search-and-replace window -----------------------------------------

void TextEditor::open_search_window()
{
    if (_search_window_open)
        return;
    _search_window_open = true;
    auto *window = new SearchWindow(root);
    search_window = window;
    search_positions.clear();
    search_index = -1;
    _case_sensitive = false;
    _keys->add_window(window);
    connect(window, &SearchWindow::search_requested, this, &TextEditor::on_search_button);
    connect(window, &SearchWindow::replace_requested, this, &TextEditor::on_replace_button);
    connect(window, &SearchWindow::replace_all_requested, this, &TextEditor::on_replace_all_button);
    connect(window, &SearchWindow::previous_requested, this, &TextEditor::search_previous);
    connect(window, &SearchWindow::next_requested, this, &TextEditor::search_next);
    connect(window, &SearchWindow::close_requested, this, &TextEditor::on_search_window_close);
    connect(window, &SearchWindow::case_sensitivity_changed, this, [this](bool on) { _case_sensitive = on; });
    window->show();
    window->activateWindow();
}

void TextEditor::on_search_button()
{
    if (search_window)
        on_search(search_window->search_text());
}

void TextEditor::on_replace_button()
{
    if (!search_window || _busy)
        return;
    const QString search_text = search_window->search_text();
    if (search_positions.isEmpty())
        on_search(search_text);
    if (search_positions.isEmpty())
        return;
    _select_search_result(std::max(search_index, 0));
    // The text may have been edited since the list was made: replace only a
    // real occurrence of the listed pattern. Otherwise show the occurrences
    // as they are now, and the next press replaces.
    QTextCursor cursor = text->textCursor();
    const QString held = document_span::text(*text->document(), cursor.selectionStart(), cursor.selectionEnd());
    if (!SearchEngine(find_str, _collected_case_sensitive).matches(held)) {
        on_search(search_text);
        return;
    }
    cursor.beginEditBlock();
    cursor.insertText(search_window->replace_text());
    cursor.endEditBlock();
    on_search(search_text);
}

void TextEditor::on_replace_all_button()
{
    if (!search_window || _busy)
        return;
    const QString search_text = search_window->search_text();
    find_str = search_text;
    const QString searched = _searched_text();
    _collect_search_results_in(searched);
    if (search_positions.isEmpty()) {
        highlight_search_results();
        return;
    }
    // The marks would only be moved by the edits and then made afresh.
    _remove_search_marks();
    const QVector<ReplacementEdits::Edit> edits =
        ReplacementEdits::for_matches(searched, search_positions, search_window->replace_text());
    {
        // One edit block: one undo step, and one report of the whole
        // stretch to the document's observers (the highlighter then lexes
        // those lines again, and formats them as they show).
        QTextCursor cursor(text->document());
        cursor.beginEditBlock();
        // From the last to the first: each edit leaves the positions of
        // the earlier ones as they were.
        for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
            cursor.setPosition(edit->from);
            cursor.setPosition(edit->to, QTextCursor::KeepAnchor);
            cursor.insertText(edit->text);
        }
        cursor.endEditBlock();
    }
    on_search(search_text);
}

void TextEditor::on_search_window_close()
{
    _remove_search_marks();
    _search_window_open = false;
    if (search_window) {
        // Destroyed once its own signal has returned.
        search_window->hide();
        search_window->deleteLater();
        search_window = nullptr;
    }
}

// ---- the go-to-line window -------------------------------------------------

void TextEditor::open_goto_window()
{
    auto *window = new GotoLineWindow(root);
    _keys->add_window(window);
    connect(window, &GotoLineWindow::jump_requested, this, [this, window] { on_jump(window); });
    window->show();
    window->activateWindow();
}

void TextEditor::on_jump(GotoLineWindow *window)
{
    if (_busy)
        return;
    const std::optional<qint64> number = whole_number::read_signed(window->entry_text());
    if (!number)
        return;
    // Only the insertion cursor and the view move: a selection stays.
    text->move_cursor_keeping_selection(LineTarget::position_for(*text->document(), *number));
    window->close();
}
