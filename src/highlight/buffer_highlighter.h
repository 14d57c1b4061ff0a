#pragma once

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "highlight/formatted_lines.h"
#include "highlight/line_formatter.h"
#include "highlight/lexer.h"
#include "highlight/line_state_table.h"
#include "highlight/line_transitions.h"

class FullwidthLayer;
class HighlightLayer;
class LineData;
class MovingRangeLayer;
class MovingRanges;
class SyntaxLayer;
class SyntaxTags;
class TagTable;
class WhitespaceLayer;

// Colours the document line by line, giving at every moment the colours of
// a pass over the whole buffer, with incremental work:
//  - a line is lexed again only when its text or the lexer state at its
//    start changed, and lexing stops where a line ends in its old state;
//  - lines past the last visible one are lexed later, in short slices while
//    the event loop is idle, and formatted when they come on screen;
//    whatever needs a line's colours first brings the work up to that line
//    (ensure_up_to), and so does painting;
//  - a change of tag styles or marks re-formats lines from their kept
//    tokens, without lexing.
// A line's tags come from a fixed list of layers (syntax or text classes,
// full-width runs, white-space marks, search matches, current match), each
// asked for the line's spans. The two search layers keep ranges that move
// with the text; a change of them re-formats only the lines it concerns.
class BufferHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct Marks
    {
        bool zenkaku = false;
        bool whitespace = false;
    };

    BufferHighlighter(QTextDocument *document, TagTable &tags, SyntaxTags &syntax_tags, QObject *parent);
    ~BufferHighlighter() override;

    // The lexer of a lexer mode, or nullptr for the text mode.
    void set_lexer(const Lexer *lexer);
    void set_marks(const Marks &marks);
    // Tag styles changed: every line's formats are re-made.
    void restyle();
    // The tags on these lines changed: their formats are re-made, on screen
    // by the next pass, elsewhere when they come on screen.
    void invalidate_lines(int first_block, int last_block);

    // Every search match ("highlight") and the current one
    // ("search_current"), moving with the text.
    MovingRanges &match_ranges();
    MovingRanges &current_match_ranges();

    // Told the line a pass is about to re-format, and a null block once it
    // is done. Qt's re-formatting first moves a cursor to the line's end,
    // which lays out a line that has no layout; the new formats then drop
    // that layout again. The text area's layout skips it.
    using FormattingHook = std::function<void(const QTextBlock &)>;
    void set_formatting_hook(FormattingHook hook);

    // Lines up to this block number are coloured at once; later ones when
    // idle. Kept at the last visible line by the editor.
    void set_eager_limit(int block_number);
    // Brings every line up to `block_number` up to date.
    void ensure_up_to(int block_number);
    // Brings the lines on screen up to date: the lines above them are only
    // lexed, not formatted, as their states are needed. Lexing to the screen
    // gets a time budget: a screen that lexing cannot reach within it (far
    // down a large file just opened or given a new language) is shown
    // without syntax colours, the other marks kept, until the idle lexing
    // reaches it and visible_lines_lexed() asks for a new paint.
    void ensure_visible(int first_block, int last_block);
    // At most this many lines keep their tokens and the glyphs of their
    // layout; beyond it the least recently formatted off screen let go.
    void set_formatted_line_capacity(int lines);
    // The budget of one ensure_visible() for lexing towards the screen;
    // later calls, while the screen waits, get at most an idle slice's.
    void set_view_lex_budget(int milliseconds);
    void ensure_all();
    // Every line lexed. Formats of lines off screen are made when needed.
    bool is_complete() const { return _lex_pending.isNull(); }
    // Drops every kept token, so that all lines are lexed afresh.
    void relex_all();

    // While a Pause lives, the highlighter does not follow the document's
    // changes (a file's text going in a slice at a time would otherwise
    // have every new line laid out); when it ends, every line counts as
    // changed and is lexed again, the visible ones first.
    class Pause
    {
    public:
        explicit Pause(BufferHighlighter &highlighter);
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;

    private:
        BufferHighlighter &_highlighter;
    };

    // While an IdleHold lives, no lexing is done while idle: a long step
    // that keeps the event loop running (a save, an open) gets the time.
    class IdleHold
    {
    public:
        explicit IdleHold(BufferHighlighter &highlighter);
        ~IdleHold();
        IdleHold(const IdleHold &) = delete;
        IdleHold &operator=(const IdleHold &) = delete;

    private:
        BufferHighlighter &_highlighter;
    };
    // The first line still to be lexed; -1 when every line is.
    int lex_front() const { return _lex_pending.isNull() ? -1 : _lex_pending.blockNumber(); }

    // The token type spans of a line as they stand (for tests and search).
    QVector<TokenSpan> tokens_of(const QTextBlock &block);
    // The lexer state a line ends in, as last lexed (the initial state for
    // a line not lexed).
    LineState end_state_of(const QTextBlock &block) const;

Q_SIGNALS:
    // The idle lexing has passed the screen last brought up to date, which
    // showed lines without syntax colours: a paint now colours them.
    void visible_lines_lexed();

protected:
    void highlightBlock(const QString &text) override;

private:
    void follow_changes(bool follow);
    void forget_changed_lines(int from, int chars_removed, int chars_added);
    void forget_lines(const QTextBlock &first, const QTextBlock &last);
    // Leaves QSyntaxHighlighter's pass out of the report of a change being
    // made; the next of our reactions to it restores the pass.
    void leave_out_qt_pass();
    void connect_qt_pass(bool connected);
    void restore_qt_pass();
    LineData *data_of(const QTextBlock &block);
    int start_id_of(const QTextBlock &block);
    bool tokens_current(const QTextBlock &block) const;
    bool is_current(const QTextBlock &block) const;
    void invalidate_formats();
    void mark_at(QTextCursor &front, const QTextBlock &block);
    void mark_lex_pending(const QTextBlock &block);
    // Marks a line as waiting to be lexed again, below its old end state.
    void mark_stale(const QTextBlock &block);
    // Every line may wait to be lexed (a new lexer, new text).
    void mark_all_lex_pending();
    // The number of the last line that may wait to be lexed.
    int last_lex_pending() const;
    void mark_format_pending(const QTextBlock &block);
    static void move_to(QTextCursor &front, const QTextBlock &block);
    void lex_up_to(int block_number);
    // Lexes on from the first line due while `go_on(its number)` says so.
    void lex_while(const std::function<bool(int block_number)> &go_on);
    void format_block(const QTextBlock &block);
    // Formats a line with every layer but the syntax colours.
    void format_unlexed(const QTextBlock &block);
    void run_idle_slice();
    void lex(const QTextBlock &block, const QString &text);
    // Keeps the line's end state and marks the next line when it changed.
    void store_end(const QTextBlock &block, int end_id);
    void format_line(const QTextBlock &block, const QString &text, bool lexed);
    // Lets go of a line's LineData and of its layout's lines and glyphs,
    // unless it is on screen or keeps its glyphs on purpose.
    bool release_line(const QTextBlock &block);
    void apply_formats(const QTextBlock &block, LineData &data, const QString &text);
    void place_around_preedit();

    LineFormatter _formatter;
    const Lexer *_lexer = nullptr;
    const Lexer *_tokens_lexer = nullptr;  // the lexer the kept tokens come from
    // The states lines end in; a block's user state holds its line's number.
    LineStateTable _states;
    // Cleared with _states: its numbers are the table's.
    LineTransitions _transitions;
    // The document's lines at the last change followed: a change of it
    // means lines were split or joined.
    int _block_count = 1;
    // The line an edit within one line changed, until Qt re-formats it;
    // -1 for none.
    int _edited_line = -1;
    int _format_generation = 0;
    int _eager_limit = std::numeric_limits<int>::max();
    int _view_lex_budget_ms = 200;
    // The lines of the last screen brought up to date.
    int _screen_first = -1;
    int _screen_last = -1;
    // About 2 KB a line kept: a few MB, dozens of screens to page back
    // through.
    FormattedLines _formatted_lines{2000};
    // The last screen shown had lines the lexing had not reached.
    bool _view_waits = false;
    // Set while format_unlexed() formats a line.
    bool _formatting_unlexed = false;
    // The first block whose tokens may be out of date, and the first whose
    // formats may be; null when there is none. Cursors, so that they move
    // with edits above them.
    QTextCursor _lex_pending;
    QTextCursor _format_pending;
    // Below this line every line is lexed, so that lexing after an edit
    // stops where its effect ends instead of visiting every line below;
    // null, or _lex_to_end set, when that is not known.
    QTextCursor _lex_last;
    bool _lex_to_end = false;
    // Set while a pass formats a line: its report of the change is no change
    // of text.
    bool _formatting = false;
    FormattingHook _formatting_hook;
    bool _qt_pass_left_out = false;
    QTimer _idle;
    int _idle_holds = 0;

    // The layers in their fixed order, and the ones the switches reach.
    std::vector<std::unique_ptr<HighlightLayer>> _layers;
    SyntaxLayer *_syntax_layer = nullptr;
    FullwidthLayer *_fullwidth_layer = nullptr;
    WhitespaceLayer *_whitespace_layer = nullptr;
    MovingRangeLayer *_match_layer = nullptr;
    MovingRangeLayer *_current_match_layer = nullptr;
    // Reused buffers of a line: the spans of each layer, and the non-empty
    // ones handed to the formatter.
    std::vector<LineFormatter::Layer> _spans;
    QVector<const LineFormatter::Layer *> _filled;
    // The line holding the input method's preedit, when it was just
    // formatted, and its tag formats: placed around the preedit once
    // QSyntaxHighlighter has laid them out its own way.
    QTextBlock _preedit_block;
    QVector<QTextLayout::FormatRange> _preedit_line_formats;
};
