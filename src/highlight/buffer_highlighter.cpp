#include "highlight/buffer_highlighter.h"

#include <QElapsedTimer>
#include <QTextDocument>

#include "highlight/fullwidth_layer.h"
#include "highlight/line_data.h"
#include "highlight/moving_range_layer.h"
#include "highlight/syntax_layer.h"
#include "highlight/tag_names.h"
#include "highlight/whitespace_layer.h"

namespace {
// Work done per idle slice, so typing never waits on a long background pass.
constexpr int kIdleSliceMs = 8;
// A change of marks over more lines than this makes every line's formats
// out of date at once instead of visiting each.
constexpr int kWholeDocumentSpan = 2000;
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
    if (_first_changed < 0) {
        _highlighter.relex_all();
        return;
    }
    const QTextDocument &document = *_highlighter.document();
    const QTextBlock first = document.findBlockByNumber(_first_changed);
    _highlighter.forget_lines(first, document.findBlockByNumber(_last_changed));
    // Their tokens are remade in order from the first, and the lines after
    // them as far as their states change; their formats when they show.
    const QTextBlock from = first.isValid() ? first : document.lastBlock();
    _highlighter.mark_lex_pending(from);
}

void BufferHighlighter::Pause::changed_only(int first_block, int last_block)
{
    _first_changed = first_block;
    _last_changed = last_block;
}

void BufferHighlighter::follow_changes(bool follow)
{
    // QSyntaxHighlighter's own reaction to a change lays out every changed
    // line; it is a private slot, reachable only by its signature. Ours
    // stays connected before it.
    QTextDocument *const doc = document();
    const char *const signal = SIGNAL(contentsChange(int, int, int));
    const char *const reformat = SLOT(_q_reformatBlocks(int, int, int));
    if (follow) {
        connect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
        [[maybe_unused]] const bool connected = bool(connect(doc, signal, this, reformat));
        Q_ASSERT(connected);
    } else {
        _idle.stop();
        disconnect(doc, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
        [[maybe_unused]] const bool disconnected = disconnect(doc, signal, this, reformat);
        Q_ASSERT(disconnected);
    }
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

LineState BufferHighlighter::start_state_of(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    const auto *previous_data = previous.isValid() ? static_cast<const LineData *>(previous.userData()) : nullptr;
    return previous_data ? previous_data->end_state : LineState();
}

bool BufferHighlighter::tokens_current(const QTextBlock &block) const
{
    if (!_lexer)
        return true;
    const auto *data = static_cast<const LineData *>(block.userData());
    return data && data->lexer_epoch == _lexer_epoch && data->revision == block.revision()
           && data->start_state == start_state_of(block);
}

bool BufferHighlighter::is_current(const QTextBlock &block) const
{
    const auto *data = static_cast<const LineData *>(block.userData());
    return data && data->format_generation == _format_generation && tokens_current(block);
}

void BufferHighlighter::forget_changed_lines(int from, int, int chars_added)
{
    // Our own formatting passes report their range too; the text is the same.
    if (_formatting)
        return;
    // A block's revision does not tell its text: the changes of one edit
    // block share one revision (setPlainText reports its clear() at once,
    // then fills the line under the same number), and undo and redo give a
    // block back an older revision along with a different text.
    forget_lines(document()->findBlock(from), document()->findBlock(from + chars_added));
}

void BufferHighlighter::forget_lines(const QTextBlock &first, const QTextBlock &last)
{
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (auto *data = static_cast<LineData *>(block.userData())) {
            data->revision = -1;
            data->format_generation = -1;
        }
        if (block == last)
            break;
    }
}

void BufferHighlighter::set_lexer(const Lexer *lexer)
{
    _lexer = lexer;
    _syntax_layer->set_text_mode(!_lexer);
    // The text mode leaves the tokens alone, so coming back from it to the
    // lexer they came from keeps those of the unchanged lines.
    if (_lexer && _lexer != _tokens_lexer) {
        ++_lexer_epoch;
        _tokens_lexer = _lexer;
    }
    _lex_pending = QTextCursor();
    if (_lexer)
        mark_lex_pending(document()->firstBlock());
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
    // Lexing goes in order, each line from the end state of the line above;
    // lines lexed here are formatted later, on screen or while idle.
    if (_lex_pending.isNull())
        return;
    QTextBlock block = _lex_pending.block();
    for (; block.isValid() && block.blockNumber() <= block_number; block = block.next()) {
        if (!tokens_current(block)) {
            LineData &data = *data_of(block);
            lex(data, block, block.text(), start_state_of(block));
            data.format_generation = -1;
            mark_format_pending(block);
        }
    }
    move_to(_lex_pending, block);
}

void BufferHighlighter::format_block(const QTextBlock &block)
{
    _formatting = true;
    rehighlightBlock(block);
    _formatting = false;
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
    lex_up_to(last_block);
    // Lines whose tokens are current can be formatted in any order.
    for (QTextBlock block = document()->findBlockByNumber(first_block);
         block.isValid() && block.blockNumber() <= last_block; block = block.next()) {
        if (!is_current(block))
            format_block(block);
    }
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
    QElapsedTimer clock;
    clock.start();
    while (!_lex_pending.isNull() && clock.elapsed() < kIdleSliceMs)
        lex_up_to(_lex_pending.block().blockNumber() + 255);
    if (!_lex_pending.isNull())
        _idle.start();
}

void BufferHighlighter::relex_all()
{
    ++_lexer_epoch;
    _tokens_lexer = _lexer;
    if (_lexer)
        mark_lex_pending(document()->firstBlock());
    invalidate_formats();
}

QVector<TokenSpan> BufferHighlighter::tokens_of(const QTextBlock &block)
{
    ensure_up_to(block.blockNumber());
    const auto *data = static_cast<const LineData *>(block.userData());
    return data ? data->tokens : QVector<TokenSpan>();
}

void BufferHighlighter::highlightBlock(const QString &text)
{
    const QTextBlock block = currentBlock();
    LineData &data = *data_of(block);
    const bool lexed = tokens_current(block);

    if (_formatting) {
        // A pass formats this one line; the lines before it are lexed.
        if (!lexed)
            lex(data, block, text, start_state_of(block));
        apply_formats(block, data, text);
        data.format_generation = _format_generation;
        return;
    }

    // A change of the text.
    const int number = block.blockNumber();
    const bool behind_lexing = !_lex_pending.isNull() && _lex_pending.block().blockNumber() < number;
    if (number > _eager_limit || (behind_lexing && !lexed)) {
        // Later, in order: the formats are left empty meanwhile (the line
        // is not on screen) and the cascade stops here.
        data.format_generation = -1;
        if (lexed)
            mark_format_pending(block);
        else
            mark_lex_pending(block);
        return;
    }
    if (!lexed)
        lex(data, block, text, start_state_of(block));
    apply_formats(block, data, text);
    data.format_generation = _format_generation;

    // The next line must be looked at when it was lexed from another state
    // than this line's end. Comparing with this line's own old end is not
    // enough: joined lines keep the data of either one.
    const QTextBlock next = block.next();
    if (_lexer && next.isValid()) {
        const auto *next_data = static_cast<const LineData *>(next.userData());
        if (!next_data || next_data->lexer_epoch != _lexer_epoch || !(next_data->start_state == data.end_state))
            setCurrentBlockState((block.userState() + 1) & 0x3fffffff);
    }
}

void BufferHighlighter::lex(LineData &data, const QTextBlock &block, const QString &text,
                            const LineState &start)
{
    LineLexResult result = _lexer->lex_line(text, start);
    data.tokens = std::move(result.tokens);
    data.tokens.squeeze();
    // Most lines end in the state they began in: share it instead of
    // keeping a copy per line.
    data.end_state = result.end_state == start ? start : result.end_state;
    data.start_state = start;
    data.revision = block.revision();
    data.lexer_epoch = _lexer_epoch;
}

void BufferHighlighter::apply_formats(const QTextBlock &block, LineData &data, const QString &text)
{
    _filled.clear();
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        LineFormatter::Layer &spans = _spans[i];
        spans.clear();
        _layers[i]->fill(spans, block, text, data.tokens);
        if (!spans.isEmpty())
            _filled.append(&spans);
    }
    for (const QTextLayout::FormatRange &range : _formatter.format(text.size(), _filled))
        setFormat(range.start, range.length, range.format);
}
