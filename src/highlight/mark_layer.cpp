/*
 * Passes a line's text on to the subclass's marks while the layer is shown; a hidden layer adds no
 * spans.
 */
#include "highlight/mark_layer.h"

MarkLayer::MarkLayer(const TagTable &tags)
    : _tags(tags)
{
}

void MarkLayer::fill(LineFormatter::Layer &spans, const QTextBlock &, const QString &text,
                     const QVector<TokenSpan> &)
{
    if (_shown)
        fill_marks(spans, text);
}
