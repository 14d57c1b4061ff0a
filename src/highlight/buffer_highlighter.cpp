#include "highlight/buffer_highlighter.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "highlight/fullwidth_layer.h"
#include "highlight/line_data.h"
#include "highlight/moving_range_layer.h"
#include "highlight/preedit_formats.h"
#include "highlight/syntax_layer.h"
#include "highlight/tag_names.h"
#include "highlight/whitespace_layer.h"
#include "text/code_points.h"

namespace {
// Work done per idle slice, so typing never waits on a long background pass.
constexpr int kIdleSliceMs = 8;
// A change of marks over more lines than this makes every line's formats
// out of date at once instead of visiting each.
constexpr int kWholeDocumentSpan = 2000;

// A block's user state holds what its lexing left: the number of the state
// the line ends in (>= 0); kNeverLexed; or, once its text changed, a stale
// code that keeps the old end's number, so that relexing can tell whether
// the lines below must follow.
constexpr int kNeverLexed = -1;

int stale_code(int end_id)
{
    return -2 - end_id;
}

int old_end_of(int user_state)
{
    return user_state <= -2 ? -2 - user_state : user_state;
}

}  // namespace

BufferHighlighter::BufferHighlighter(QTextDocument *document, TagTable &tags, SyntaxTags &syntax_tags,
                                     QObject *parent)
    : QSyntaxHighlighter(parent),
      _formatter(tags)
{
    auto syntax = std::make_unique<SyntaxLayer>(tags, syntax_tags);
    auto fullwidth = std::make_unique<FullwidthLayer>(tags);
    auto whitespace = std::make_unique<WhitespaceLayer>(tags);
    // Made before setDocument(): their ranges follow an edit before
    // QSyntaxHighlighter re-colours the changed lines.
    auto matches = std::make_unique<MovingRangeLayer>(document, tags, tag_names::search_match);
    auto current_match = std::make_unique<MovingRangeLayer>(document, tags, tag_names::search_current);
    _syntax_layer = syntax.get();
    _fullwidth_layer = fullwidth.get();
    _whitespace_layer = whitespace.get();
    _match_layer = matches.get();
    _current_match_layer = current_match.get();
    _layers.push_back(std::move(syntax));
    _layers.push_back(std::move(fullwidth));
    _layers.push_back(std::move(whitespace));
    _layers.push_back(std::move(matches));
    _layers.push_back(std::move(current_match));
    _spans.resize(_layers.size());
    for (MovingRangeLayer *layer : {_match_layer, _current_match_layer})
        connect(&layer->ranges(), &MovingRanges::lines_changed, this, &BufferHighlighter::invalidate_lines);

    _idle.setSingleShot(true);
    _idle.setInterval(0);
    connect(&_idle, &QTimer::timeout, this, &BufferHighlighter::run_idle_slice);
    // Connected before QSyntaxHighlighter connects its own, so that a changed
    // line is known as changed when it is highlighted.
    connect(document, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
    setDocument(document);
    _block_count = document->blockCount();
    // After QSyntaxHighlighter's own, which lays out the changed lines.
    connect(document, &QTextDocument::contentsChange, this, &BufferHighlighter::place_around_preedit);
}

BufferHighlighter::~BufferHighlighter()
{
    // QSyntaxHighlighter's destructor takes its formats off the document,
    // which reports that as a change; by then this part of the object is
    // gone, so it must no longer hear of changes.
    if (QTextDocument *watched = document())
        disconnect(watched, nullptr, this, nullptr);
}

BufferHighlighter::Pause::Pause(BufferHighlighter &highlighter)
    : _highlighter(highlighter)
{
    _highlighter.follow_changes(false);
}

BufferHighlighter::Pause::~Pause()
{
    _highlighter.follow_changes(true);
    _highlighter.relex_all();
}

BufferHighlighter::IdleHold::IdleHold(BufferHighlighter &highlighter)
    : _highlighter(highlighter)
{
    ++_highlighter._idle_holds;
}

BufferHighlighter::IdleHold::~IdleHold()
{
    if (--_highlighter._idle_holds == 0 && !_highlighter._lex_pending.isNull())
        _highlighter._idle.start();
}

void BufferHighlighter::follow_changes(bool follow)
{
    // Ours stay around QSyntaxHighlighter's own reaction: the changed lines
    // are forgotten before it runs, and the preedit's line is mended after.
    QTextDocument *const doc = document();
    if (follow) {
        connect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
        connect_qt_pass(true);
        connect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::place_around_preedit);
    } else {
        _idle.stop();
        disconnect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
        connect_qt_pass(false);
        disconnect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::place_around_preedit);
    }
}

void BufferHighlighter::connect_qt_pass(bool connected)
{
    // QSyntaxHighlighter's reaction to a change lays out every changed line;
    // it is a private slot, reachable only by its signature.
    const char *const signal = SIGNAL(contentsChange(int, int, int));
    const char *const reformat = SLOT(_q_reformatBlocks(int, int, int));
    [[maybe_unused]] const bool done = connected ? bool(connect(document(), signal, this, reformat))
                                                 : disconnect(document(), signal, this, reformat);
    Q_ASSERT(done);
}

LineData *BufferHighlighter::data_of(const QTextBlock &block)
{
    auto *data = static_cast<LineData *>(block.userData());
    if (!data) {
        data = new LineData;
        const_cast<QTextBlock &>(block).setUserData(data);  // the block owns it
    }
    return data;
}

int BufferHighlighter::start_id_of(const QTextBlock &block)
{
    // Lines are lexed in order, so the line above is lexed; the first line
    // starts in the initial state.
    const QTextBlock previous = block.previous();
    if (previous.isValid() && _states.holds(previous.userState()))
        return previous.userState();
    return _states.intern(LineState());
}

LineState BufferHighlighter::end_state_of(const QTextBlock &block) const
{
    return _states.holds(block.userState()) ? _states.at(block.userState()) : LineState();
}

bool BufferHighlighter::tokens_current(const QTextBlock &block) const
{
    return !_lexer || _states.holds(block.userState());
}

bool BufferHighlighter::is_current(const QTextBlock &block) const
{
    const auto *data = static_cast<const LineData *>(block.userData());
    return data && data->format_generation == _format_generation && tokens_current(block)
           && (!_lexer || data->has_tokens);
}

void BufferHighlighter::forget_changed_lines(int from, int, int chars_added)
{
    // Our own formatting passes report their range too; the text is the same.
    if (_formatting)
        return;
    const int block_count = document()->blockCount();
    const bool lines_changed = block_count != _block_count;
    _block_count = block_count;
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(from + chars_added);
    if (first == last && !lines_changed) {
        // Typing: Qt re-formats this line next, in the same report. Its
        // user state stays as it was, so that when its end state comes out
        // the same Qt goes no further (a changed user state would carry the
        // pass to the next line, and Qt would repaint the whole view).
        _edited_line = first.blockNumber();
        if (auto *data = static_cast<LineData *>(first.userData()))
            data->format_generation = -1;
        // The text mode lexes nothing: the line's tokens would be taken as
        // current when the lexer they came from returns. Qt's pass reads the
        // state only after this, so it still goes no further.
        if (!_lexer)
            mark_stale(first);
        return;
    }
    _edited_line = -1;
    forget_lines(first, last);
    // Qt's own pass would format every changed line now, laying each one
    // out, on screen or not (undoing a change to a whole file would lay out
    // all of its lines); it is left out of this report, and the lines are
    // lexed in order and formatted as they come on screen.
    mark_lex_pending(first.isValid() ? first : document()->lastBlock());
    leave_out_qt_pass();
}

void BufferHighlighter::leave_out_qt_pass()
{
    if (_qt_pass_left_out)
        return;  // a change made while the report of another runs
    connect_qt_pass(false);
    _qt_pass_left_out = true;
}

void BufferHighlighter::restore_qt_pass()
{
    // Connected again in its place: between our two reactions. A connection
    // made during a report is not called for that report.
    QTextDocument *const doc = document();
    disconnect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::place_around_preedit);
    connect_qt_pass(true);
    connect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::place_around_preedit);
    _qt_pass_left_out = false;
}

void BufferHighlighter::forget_lines(const QTextBlock &first, const QTextBlock &last)
{
    // The changed lines are lexed again. When lines were split, joined or
    // replaced, the states left in the range say nothing of what the line
    // below was lexed from (a new line has none, a join keeps the upper
    // line's), so the line below is lexed again too.
    QTextBlock block = first;
    for (; block.isValid(); block = block.next()) {
        mark_stale(block);
        if (auto *data = static_cast<LineData *>(block.userData()))
            data->format_generation = -1;
        if (block == last) {
            block = block.next();
            break;
        }
    }
    if (block.isValid())
        mark_stale(block);
}

void BufferHighlighter::set_lexer(const Lexer *lexer)
{
    _lexer = lexer;
    _syntax_layer->set_text_mode(!_lexer);
    // The text mode leaves the tokens alone, so coming back from it to the
    // lexer they came from keeps those of the unchanged lines.
    if (_lexer && _lexer != _tokens_lexer) {
        _states.clear();
        _transitions.clear();
        _tokens_lexer = _lexer;
    }
    _lex_pending = QTextCursor();
    if (_lexer)
        mark_all_lex_pending();
    invalidate_formats();
}

void BufferHighlighter::set_marks(const Marks &marks)
{
    _fullwidth_layer->set_shown(marks.zenkaku);
    _whitespace_layer->set_shown(marks.whitespace);
    invalidate_formats();
}

void BufferHighlighter::restyle()
{
    invalidate_formats();
}

void BufferHighlighter::invalidate_lines(int first_block, int last_block)
{
    // Marks over a whole large file: the formatting work is the same either
    // way, done for the lines as they come on screen.
    if (last_block - first_block > kWholeDocumentSpan) {
        invalidate_formats();
        return;
    }
    QTextBlock block = document()->findBlockByNumber(first_block);
    if (!block.isValid())
        return;
    mark_format_pending(block);
    for (int number = first_block; block.isValid() && number <= last_block; block = block.next(), ++number) {
        if (auto *data = static_cast<LineData *>(block.userData()))
            data->format_generation = -1;
    }
}

MovingRanges &BufferHighlighter::match_ranges()
{
    return _match_layer->ranges();
}

MovingRanges &BufferHighlighter::current_match_ranges()
{
    return _current_match_layer->ranges();
}

void BufferHighlighter::invalidate_formats()
{
    // The work is done by the next pass over the visible lines and then
    // while idle, not here: callers often change several things in a row.
    ++_format_generation;
    mark_format_pending(document()->firstBlock());
}

void BufferHighlighter::mark_at(QTextCursor &front, const QTextBlock &block)
{
    if (!front.isNull() && front.block().blockNumber() <= block.blockNumber())
        return;
    move_to(front, block);
}

void BufferHighlighter::mark_lex_pending(const QTextBlock &block)
{
    mark_at(_lex_pending, block);
    mark_format_pending(block);
    _idle.start();
}

void BufferHighlighter::mark_stale(const QTextBlock &block)
{
    if (!block.isValid())
        return;
    // A number from before a change of lexer is left as it is: it is no end
    // state of the current lexer either way, and changing it would carry
    // Qt's pass on to the next line, and so down the whole file.
    const int state = block.userState();
    if (state >= 0 && _states.holds(state))
        QTextBlock(block).setUserState(stale_code(state));
    if (!_lex_to_end && (_lex_last.isNull() || _lex_last.blockNumber() < block.blockNumber()))
        move_to(_lex_last, block);
}

void BufferHighlighter::mark_all_lex_pending()
{
    _lex_to_end = true;
    mark_lex_pending(document()->firstBlock());
}

int BufferHighlighter::last_lex_pending() const
{
    return _lex_to_end || _lex_last.isNull() ? std::numeric_limits<int>::max() : _lex_last.blockNumber();
}

void BufferHighlighter::mark_format_pending(const QTextBlock &block)
{
    mark_at(_format_pending, block);
}

void BufferHighlighter::set_eager_limit(int block_number)
{
    _eager_limit = block_number;
}

void BufferHighlighter::lex_up_to(int block_number)
{
    lex_while([block_number](int number) { return number <= block_number; });
}

void BufferHighlighter::lex_while(const std::function<bool(int block_number)> &go_on)
{
    // Lexing goes in order, each line from the end state of the line above;
    // lines lexed here are formatted later, on screen or while idle.
    if (_lex_pending.isNull())
        return;
    QTextBlock block = _lex_pending.block();
    bool any_lexed = false;
    int last = last_lex_pending();
    int number = block.blockNumber();
    for (; block.isValid() && number <= last && go_on(number); block = block.next(), ++number) {
        if (tokens_current(block))
            continue;
        // Lines go in order: the first one lexed is where formats are due.
        if (!any_lexed)
            mark_format_pending(block);
        any_lexed = true;
        lex(block, block.text());
        if (auto *data = static_cast<LineData *>(block.userData()))
            data->format_generation = -1;
        // A new end state marks the line below.
        last = last_lex_pending();
    }
    if (number > last || !block.isValid()) {
        _lex_pending = QTextCursor();
        _lex_last = QTextCursor();
        _lex_to_end = false;
        return;
    }
    move_to(_lex_pending, block);
}

void BufferHighlighter::format_block(const QTextBlock &block)
{
    // Lexed first, outside Qt's pass: a user state that changes inside it
    // would carry the pass on to the next line, and so down the document.
    LineData &data = *data_of(block);
    if (_lexer && !_formatting_unlexed && (!tokens_current(block) || !data.has_tokens))
        lex(block, block.text());
    _formatting = true;
    if (_formatting_hook)
        _formatting_hook(block);
    rehighlightBlock(block);
    if (_formatting_hook)
        _formatting_hook(QTextBlock());
    _formatting = false;
    place_around_preedit();
}

void BufferHighlighter::set_formatting_hook(FormattingHook hook)
{
    _formatting_hook = std::move(hook);
}

void BufferHighlighter::ensure_up_to(int block_number)
{
    lex_up_to(block_number);
    if (_format_pending.isNull())
        return;
    QTextBlock block = _format_pending.block();
    for (; block.isValid() && block.blockNumber() <= block_number; block = block.next()) {
        if (!is_current(block))
            format_block(block);
    }
    move_to(_format_pending, block);
}

void BufferHighlighter::ensure_visible(int first_block, int last_block)
{
    QElapsedTimer clock;
    clock.start();
    // While the screen waits, the idle slices do the lexing: a paint (a
    // key, the cursor's blink) must not spend the whole budget again.
    const int budget = _view_waits ? std::min(kIdleSliceMs, _view_lex_budget_ms) : _view_lex_budget_ms;
    _screen_first = first_block;
    _screen_last = last_block;
    lex_while([&](int number) { return number <= last_block && clock.elapsed() < budget; });
    const int front = lex_front();
    _view_waits = front >= 0 && front <= last_block;
    // Lines whose tokens are current can be formatted in any order. From
    // the lexing's front on, a line's start state is not known yet.
    for (QTextBlock block = document()->findBlockByNumber(first_block);
         block.isValid() && block.blockNumber() <= last_block; block = block.next()) {
        if (_view_waits && block.blockNumber() >= front) {
            const auto *data = static_cast<const LineData *>(block.userData());
            if (!data || !data->waits_for_lexing || data->format_generation != _format_generation)
                format_unlexed(block);
        } else if (!is_current(block)) {
            format_block(block);
        }
    }
}

void BufferHighlighter::set_formatted_line_capacity(int lines)
{
    _formatted_lines.set_capacity(lines);
}

void BufferHighlighter::set_view_lex_budget(int milliseconds)
{
    _view_lex_budget_ms = milliseconds;
}

void BufferHighlighter::format_unlexed(const QTextBlock &block)
{
    LineData &data = *data_of(block);
    data.tokens.clear();
    data.has_tokens = false;
    const QScopedValueRollback<bool> unlexed(_formatting_unlexed, true);
    format_block(block);
}

void BufferHighlighter::ensure_all()
{
    ensure_up_to(std::numeric_limits<int>::max());
}

void BufferHighlighter::move_to(QTextCursor &front, const QTextBlock &block)
{
    // A new cursor rather than setPosition(), which lays out the block it
    // lands on.
    front = block.isValid() ? QTextCursor(block) : QTextCursor();
    front.setKeepPositionOnInsert(true);
}

void BufferHighlighter::run_idle_slice()
{
    // Only lexing is done ahead: a line's formats are made when it comes on
    // screen (or is asked for), so lines nobody looks at cost no layout
    // memory.
    if (_idle_holds > 0)
        return;  // the hold's end starts it again
    QElapsedTimer clock;
    clock.start();
    // The clock is read at every line: a line of 20,000 characters takes
    // milliseconds, and 255 of them held the event loop for seconds.
    lex_while([&clock](int) { return clock.elapsed() < kIdleSliceMs; });
    if (!_lex_pending.isNull())
        _idle.start();
    if (_view_waits && (_lex_pending.isNull() || lex_front() > _screen_last)) {
        _view_waits = false;
        Q_EMIT visible_lines_lexed();
    }
}

void BufferHighlighter::relex_all()
{
    _block_count = document()->blockCount();
    _states.clear();
    _transitions.clear();
    _tokens_lexer = _lexer;
    if (_lexer)
        mark_all_lex_pending();
    invalidate_formats();
}

QVector<TokenSpan> BufferHighlighter::tokens_of(const QTextBlock &block)
{
    ensure_up_to(block.blockNumber());
    // Lines formatted on the way may have made it let go of its tokens.
    if (!is_current(block))
        format_block(block);
    const auto *data = static_cast<const LineData *>(block.userData());
    return data ? data->tokens : QVector<TokenSpan>();
}

void BufferHighlighter::highlightBlock(const QString &text)
{
    const QTextBlock block = currentBlock();
    bool lexed = tokens_current(block);
    if (block.blockNumber() == _edited_line) {
        _edited_line = -1;
        lexed = false;
    }

    if (_formatting) {
        // A pass formats this one line; the lines before it are lexed.
        format_line(block, text, lexed);
        return;
    }

    // A change of the text.
    const int number = block.blockNumber();
    const bool behind_lexing = !_lex_pending.isNull() && _lex_pending.block().blockNumber() < number;
    // Below a line that waits to be lexed again, the start is not known yet
    // (Qt comes here when that line was marked stale just now).
    const QTextBlock previous = block.previous();
    const bool start_known = !previous.isValid() || !_lexer || _states.holds(previous.userState());
    if (number > _eager_limit || (behind_lexing && (!lexed || !start_known))) {
        // Later, in order: the formats are left empty meanwhile (a line on
        // screen is formatted at the paint the edit asks for) and the
        // cascade stops here.
        if (auto *data = static_cast<LineData *>(block.userData()))
            data->format_generation = -1;
        if (lexed) {
            mark_format_pending(block);
        } else {
            mark_stale(block);
            mark_lex_pending(block);
        }
        return;
    }
    // When lexing moves the line's end to another state, the line below is
    // marked stale, and Qt goes on to it because this line's user state
    // changed.
    format_line(block, text, lexed);
}

void BufferHighlighter::format_line(const QTextBlock &block, const QString &text, bool lexed)
{
    LineData &data = *data_of(block);
    // A line formatted for the first time was lexed without keeping its
    // tokens: lexing it again from the same start gives them.
    if (_lexer && !_formatting_unlexed && (!lexed || !data.has_tokens))
        lex(block, text);
    data.waits_for_lexing = _formatting_unlexed;
    apply_formats(block, data, text);
    data.format_generation = _format_generation;
    _formatted_lines.formatted(data, block);
    _formatted_lines.trim([this](const QTextBlock &line) { return release_line(line); });
}

bool BufferHighlighter::release_line(const QTextBlock &block)
{
    const int number = block.blockNumber();
    QTextLayout *layout = block.layout();
    // Lines that keep their glyphs on purpose (the cursor's, very long
    // ones) keep them.
    if ((number >= _screen_first && number <= _screen_last) || block == _preedit_block
        || !layout->preeditAreaText().isEmpty() || layout->cacheEnabled())
        return false;
    QTextBlock(block).setUserData(nullptr);  // deleted, it leaves the roster
    // The glyphs its paint left and its lines go; the line is laid out again
    // when next needed, and formatted again before it is next drawn. Its
    // formats stay: setting any reports a change of the line to the
    // document, which would merge it with the next real change.
    layout->setText(QString());
    return true;
}

void BufferHighlighter::lex(const QTextBlock &block, const QString &text)
{
    const int start_id = start_id_of(block);
    const LineState &start = _states.at(start_id);
    // Only lines that are or were on screen keep their tokens; the others
    // need only their end state.
    auto *data = static_cast<LineData *>(block.userData());
    LineState end_state;
    if (data) {
        LineLexResult result = _lexer->lex_line(text, start);
        data->tokens = std::move(result.tokens);
        data->tokens.squeeze();
        data->has_tokens = true;
        end_state = std::move(result.end_state);
    } else if (const std::optional<int> known = _transitions.end_of(start_id, text)) {
        store_end(block, *known);
        return;
    } else {
        end_state = _lexer->end_state(text, start);
    }
    const int end_id = end_state == start ? start_id : _states.intern(end_state);
    _transitions.note(start_id, text, end_id);
    store_end(block, end_id);
}

void BufferHighlighter::store_end(const QTextBlock &block, int end_id)
{
    const int old_end = old_end_of(block.userState());
    QTextBlock(block).setUserState(end_id);
    if (end_id != old_end)
        mark_stale(block.next());
}

void BufferHighlighter::apply_formats(const QTextBlock &block, LineData &data, const QString &text)
{
    _filled.clear();
    // The text mode has no lexer but the same limit.
    const bool too_long = code_points::more_than(text, LexLimits().max_line_length);
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        LineFormatter::Layer &spans = _spans[i];
        spans.clear();
        if (too_long && !_layers[i]->marks_long_lines())
            continue;
        _layers[i]->fill(spans, block, text, data.tokens);
        if (!spans.isEmpty())
            _filled.append(&spans);
    }
    const QVector<QTextLayout::FormatRange> ranges = _formatter.format(text.size(), _filled);
    for (const QTextLayout::FormatRange &range : ranges)
        setFormat(range.start, range.length, range.format);
    if (!block.layout()->preeditAreaText().isEmpty()) {
        _preedit_block = block;
        _preedit_line_formats = ranges;
    }
}

void BufferHighlighter::place_around_preedit()
{
    if (_qt_pass_left_out)
        restore_qt_pass();
    // QSyntaxHighlighter has just laid the line's formats out over the
    // preedit (stretching the range before it across it); they are laid
    // out again with the preedit left to the input method's formats.
    if (!_preedit_block.isValid())
        return;
    const QTextBlock block = std::exchange(_preedit_block, QTextBlock());
    QTextLayout *layout = block.layout();
    const int preedit_length = layout->preeditAreaText().size();
    if (preedit_length == 0)
        return;
    layout->setFormats(preedit_formats::around(layout->formats(), _preedit_line_formats,
                                               layout->preeditAreaPosition(), preedit_length));
    document()->markContentsDirty(block.position(), block.length());
}
