#pragma once

#include <QString>

#include "highlight/highlight_layer.h"
#include "highlight/moving_ranges.h"

class QTextDocument;
class TagTable;

// One tag on ranges that move with the text: every search match under
// "highlight", the current one under "search_current". The layer owns its
// ranges; they follow the document from the layer's making on.
class MovingRangeLayer : public HighlightLayer
{
public:
    MovingRangeLayer(QTextDocument *document, const TagTable &tags, QString tag_name);

    MovingRanges &ranges() { return _ranges; }
    const MovingRanges &ranges() const { return _ranges; }

    void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
              const QVector<TokenSpan> &tokens) override;
    // The user asked for these marks, wherever they are.
    bool marks_long_lines() const override { return true; }

private:
    const TagTable &_tags;
    const QString _tag_name;
    MovingRanges _ranges;
};
