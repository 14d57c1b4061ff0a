#include "highlight/buffer_highlighter.h"

#include <QElapsedTimer>
#include <QTextDocument>

#include "highlight/fullwidth_runs.h"
#include "highlight/line_data.h"
#include "highlight/syntax_tags.h"
#include "highlight/tag_table.h"
#include "highlight/text_classes.h"
#include "highlight/whitespace_marks.h"

namespace {
// Work done per idle slice, so typing never waits on a long background pass.
constexpr int kIdleSliceMs = 8;

int count_astral(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += c.isHighSurrogate();
    return count;
}

int tag_id(const TagTable &tags, const QString &name)
{
    return tags.id(name).value_or(-1);
}
}  // namespace

BufferHighlighter::BufferHighlighter(QTextDocument *document, TagTable &tags, SyntaxTags &syntax_tags,
                                     QObject *parent)
    : QSyntaxHighlighter(parent),
      _tags(tags),
      _syntax_tags(syntax_tags),
      _formatter(tags)
{
    _idle.setSingleShot(true);
    _idle.setInterval(0);
    connect(&_idle, &QTimer::timeout, this, &BufferHighlighter::run_idle_slice);
    // Connected before QSyntaxHighlighter connects its own, so that a changed
    // line is known as changed when it is highlighted.
    connect(document, &QTextDocument::contentsChange, this, &BufferHighlighter::forget_changed_lines);
    setDocument(document);
}

BufferHighlighter::~BufferHighlighter() = default;

LineData *BufferHighlighter::data_of(const QTextBlock &block)
{
    auto *data = static_cast<LineData *>(block.userData());
    if (!data) {
        data = new LineData(_astral_total);
        const_cast<QTextBlock &>(block).setUserData(data);  // the block owns it
    }
    return data;
}

bool BufferHighlighter::is_current(const QTextBlock &block) const
{
    const auto *data = static_cast<const LineData *>(block.userData());
    if (!data || data->format_generation != _format_generation)
        return false;
    if (!_lexer)
        return true;
    if (data->lexer_epoch != _lexer_epoch || data->revision != block.revision())
        return false;
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return data->start_state == KSyntaxHighlighting::State();
    const auto *previous_data = static_cast<const LineData *>(previous.userData());
    return previous_data && data->start_state == previous_data->end_state;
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
    const QTextBlock last = document()->findBlock(from + chars_added);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (auto *data = static_cast<LineData *>(block.userData()))
            data->revision = -1;
        if (block == last)
            break;
    }
}

void BufferHighlighter::set_lexer(const Lexer *lexer)
{
    _lexer = lexer;
    ++_lexer_epoch;
    invalidate_all();
}

void BufferHighlighter::set_marks(const Marks &marks)
{
    _marks = marks;
    invalidate_all();
}

void BufferHighlighter::restyle()
{
    invalidate_all();
}

void BufferHighlighter::invalidate_all()
{
    ++_format_generation;
    QTextDocument *doc = document();
    if (!doc)
        return;
    // The work is done by the next pass over the visible lines and then
    // while idle, not here: callers often change several things in a row.
    mark_pending(doc->firstBlock());
}

void BufferHighlighter::mark_pending(const QTextBlock &block)
{
    if (!_pending.isNull() && _pending.block().blockNumber() <= block.blockNumber())
        return;
    _pending = QTextCursor(block);
    _pending.setKeepPositionOnInsert(true);
    _idle.start();
}

void BufferHighlighter::set_eager_limit(int block_number)
{
    _eager_limit = block_number;
}

void BufferHighlighter::ensure_up_to(int block_number)
{
    while (!_pending.isNull() && _pending.block().blockNumber() <= block_number) {
        const QTextBlock block = _pending.block();
        if (!is_current(block)) {
            // One call re-does the whole stretch of out-of-date lines that
            // follows, so its layouts are marked dirty once.
            _driving_until = block_number;
            _formatting = true;
            rehighlightBlock(block);
            _formatting = false;
            _driving_until = -1;
        }
        advance_pending();
    }
}

void BufferHighlighter::ensure_all()
{
    ensure_up_to(std::numeric_limits<int>::max());
}

void BufferHighlighter::advance_pending()
{
    const QTextBlock next = _pending.block().next();
    if (!next.isValid()) {
        _pending = QTextCursor();
        _idle.stop();
        return;
    }
    _pending.setPosition(next.position());
}

void BufferHighlighter::run_idle_slice()
{
    QElapsedTimer clock;
    clock.start();
    while (!_pending.isNull() && clock.elapsed() < kIdleSliceMs) {
        const int next = _pending.block().blockNumber();
        ensure_up_to(next + 63);
    }
    if (!_pending.isNull())
        _idle.start();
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
    data.set_astral_count(count_astral(text));

    KSyntaxHighlighting::State start;
    bool tokens_current = true;
    if (_lexer) {
        const QTextBlock previous = block.previous();
        const LineData *previous_data =
            previous.isValid() ? static_cast<const LineData *>(previous.userData()) : nullptr;
        if (previous_data)
            start = previous_data->end_state;
        tokens_current = data.lexer_epoch == _lexer_epoch && data.revision == block.revision()
                         && data.start_state == start;
    }

    const int number = block.blockNumber();
    const bool driving = number <= _driving_until;
    if (!driving) {
        const bool behind_pending = !_pending.isNull() && _pending.block().blockNumber() < number;
        if (number > _eager_limit || (behind_pending && !tokens_current)) {
            // Later, in order: the formats are left empty meanwhile (the line
            // is not on screen) and the cascade stops here.
            data.format_generation = -1;
            mark_pending(block);
            return;
        }
    }

    if (!tokens_current)
        lex(data, block, text, start);
    apply_formats(data, text);
    data.format_generation = _format_generation;

    // The next line must be looked at when it was lexed from another state
    // than this line's end. Comparing with this line's own old end is not
    // enough: joined lines keep the data of either one. While a pass drives
    // the work, every out-of-date line of its stretch is taken in the same
    // call.
    const QTextBlock next = block.next();
    if (next.isValid()) {
        const auto *next_data = static_cast<const LineData *>(next.userData());
        const bool next_lexed_elsewhere =
            _lexer && (!next_data || next_data->lexer_epoch != _lexer_epoch || !(next_data->start_state == data.end_state));
        if (next_lexed_elsewhere || (driving && number < _driving_until && !is_current(next)))
            setCurrentBlockState((block.userState() + 1) & 0x3fffffff);
    }
}

void BufferHighlighter::lex(LineData &data, const QTextBlock &block, const QString &text,
                            const KSyntaxHighlighting::State &start)
{
    LineLexResult result = _lexer->lex_line(text, start);
    data.tokens = std::move(result.tokens);
    data.end_state = result.end_state;
    data.start_state = start;
    data.revision = block.revision();
    data.lexer_epoch = _lexer_epoch;
}

void BufferHighlighter::apply_formats(LineData &data, const QString &text)
{
    const int length = text.size();
    _base_layer.clear();
    if (_lexer) {
        for (const TokenSpan &token : qAsConst(data.tokens))
            _base_layer.append({token.start, token.length, _syntax_tags.tag_for(token.type)});
    } else {
        for (const TextClassSpan &span : TextClasses::classify(text))
            _base_layer.append({span.start, span.length, tag_id(_tags, TextClasses::tag_name(span.text_class))});
    }
    _zenkaku_layer.clear();
    if (_marks.zenkaku) {
        const int zenkaku = tag_id(_tags, QStringLiteral("zenkaku"));
        for (const FullwidthRun &run : FullwidthRuns::find(text))
            _zenkaku_layer.append({run.start, run.length, zenkaku});
    }
    _whitespace_layer.clear();
    if (_marks.whitespace) {
        for (const WhitespaceMark &mark : WhitespaceMarks::find(text))
            _whitespace_layer.append({mark.start, mark.length, tag_id(_tags, WhitespaceMarks::tag_name(mark.kind))});
    }
    const QVector<const LineFormatter::Layer *> layers{&_base_layer, &_zenkaku_layer, &_whitespace_layer};
    for (const QTextLayout::FormatRange &range : _formatter.format(length, layers))
        setFormat(range.start, range.length, range.format);
}
