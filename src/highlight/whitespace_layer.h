#pragma once

#include "highlight/highlight_layer.h"
#include "highlight/whitespace_marks.h"

class TagTable;

// The white-space marks: a tag of its own on every space, tab and
// ideographic space, while they are switched on.
class WhitespaceLayer : public HighlightLayer
{
public:
    explicit WhitespaceLayer(const TagTable &tags);

    void set_shown(bool shown) { _shown = shown; }

    void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
              const QVector<TokenSpan> &tokens) override;

private:
    const TagTable &_tags;
    bool _shown = false;
    QVector<WhitespaceMark> _marks;  // reused between lines
};
