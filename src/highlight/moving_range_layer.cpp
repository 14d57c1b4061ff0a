/*
 * Turns the pieces held for a line into spans of a single tag. The tag is looked up only once the
 * line is known to have pieces, and a name without an id draws nothing.
 */
#include "highlight/moving_range_layer.h"

#include <QTextBlock>

MovingRangeLayer::MovingRangeLayer(QTextDocument *document, const TagTable &tags, QString tag_name)
    : _tags(tags),
      _tag_name(std::move(tag_name)),
      _ranges(document)
{
}

void MovingRangeLayer::fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
                            const QVector<TokenSpan> &)
{
    if (_ranges.is_empty())
        return;
    const MovingRanges::Pieces &pieces = _ranges.pieces_of(block.blockNumber());
    if (pieces.isEmpty())
        return;
    const std::optional<int> id = tag_id(_tags, _tag_name);
    if (!id)
        return;
    for (const MovingRanges::Piece &piece : pieces) {
        // A line's separator is drawn by no format.
        const int end = std::min(piece.start + piece.length, int(text.size()));
        // A piece may hold the separator alone, as on an empty line inside a range: start 0 and
        // length 1 with a text size of 0 give end 0, so no span.
        if (end > piece.start)
            spans.append({piece.start, end - piece.start, *id});
    }
}
