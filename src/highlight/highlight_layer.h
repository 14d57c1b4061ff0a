#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "highlight/lexer.h"
#include "highlight/line_formatter.h"

class QTextBlock;
class TagTable;

// One layer of the highlighter's stack: the tags it lays on a line. The
// highlighter asks every layer of its list for each line it formats and
// hands the spans to the LineFormatter; which tag shows where several meet
// is the TagTable's ranks, never the place of a layer in the list.
class HighlightLayer
{
public:
    virtual ~HighlightLayer() = default;

    // Appends the layer's spans on `block` (whose text is `text`, without
    // the line feed) to the empty `spans`: in order, not overlapping, in
    // UTF-16 units of the line. `tokens` are the line's kept lexer tokens,
    // current in a lexer mode.
    virtual void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
                      const QVector<TokenSpan> &tokens) = 0;
    // Whether the layer marks lines past the lexer's length limit too. Marks
    // of every character class or blank there would cost seconds of layout
    // a key on a line of megabytes.
    virtual bool marks_long_lines() const { return false; }

protected:
    // The id of a tag the layer lays. Every such tag is configured before a
    // line is formatted, so a missing one is a fault: it stops a debug build,
    // and in a release build the caller leaves the span out.
    static std::optional<int> tag_id(const TagTable &tags, const QString &name);
};
