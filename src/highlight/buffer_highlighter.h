#pragma once

#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>

#include "highlight/line_formatter.h"
#include "highlight/lexer.h"

class LineData;
class SyntaxTags;
class TagTable;

// Colours the document line by line, giving at every moment the colours of
// a pass over the whole buffer, with incremental work:
//  - a line is lexed again only when its text or the lexer state at its
//    start changed, and lexing stops where a line ends in its old state;
//  - lines past the last visible one are lexed later, in short slices while
//    the event loop is idle; whatever needs a line's colours first brings
//    the work up to that line (ensure_up_to), and so does painting;
//  - a change of tag styles or marks re-formats lines from their kept
//    tokens, without lexing.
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

    // Lines up to this block number are coloured at once; later ones when
    // idle. Kept at the last visible line by the editor.
    void set_eager_limit(int block_number);
    void ensure_up_to(int block_number);
    void ensure_all();
    bool is_complete() const { return _pending.isNull(); }

    // Characters outside the BMP in the whole document.
    int astral_count() const { return *_astral_total; }

    // The token type spans of a line as they stand (for tests and search).
    QVector<TokenSpan> tokens_of(const QTextBlock &block);

protected:
    void highlightBlock(const QString &text) override;

private:
    void forget_changed_lines(int from, int chars_removed, int chars_added);
    LineData *data_of(const QTextBlock &block);
    bool is_current(const QTextBlock &block) const;
    void invalidate_all();
    void mark_pending(const QTextBlock &block);
    void advance_pending();
    void run_idle_slice();
    void lex(LineData &data, const QTextBlock &block, const QString &text,
             const KSyntaxHighlighting::State &start);
    void apply_formats(LineData &data, const QString &text);

    TagTable &_tags;
    SyntaxTags &_syntax_tags;
    LineFormatter _formatter;
    const Lexer *_lexer = nullptr;
    Marks _marks;
    int _lexer_epoch = 0;
    int _format_generation = 0;
    int _eager_limit = std::numeric_limits<int>::max();
    // Start of the first block that may be out of date; null when every block
    // is current. A cursor, so that it moves with edits above it.
    QTextCursor _pending;
    // While ensure_up_to drives the work: the last block it may take now.
    int _driving_until = -1;
    // Set while a pass re-formats lines, whose report of the change is no
    // change of text.
    bool _formatting = false;
    QTimer _idle;
    std::shared_ptr<int> _astral_total = std::make_shared<int>(0);

    // Reused buffers of a line.
    LineFormatter::Layer _base_layer;
    LineFormatter::Layer _zenkaku_layer;
    LineFormatter::Layer _whitespace_layer;
};
