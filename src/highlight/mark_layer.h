#pragma once

#include "highlight/highlight_layer.h"

class TagTable;

// A layer of marks derived from a line's text alone, which the user
// switches on and off (the full-width highlight, the white-space marks).
class MarkLayer : public HighlightLayer
{
public:
    explicit MarkLayer(const TagTable &tags);

    void set_shown(bool shown) { _shown = shown; }

    void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
              const QVector<TokenSpan> &tokens) final;

protected:
    // The marks of `text`, called only while the layer is shown.
    virtual void fill_marks(LineFormatter::Layer &spans, const QString &text) = 0;
    const TagTable &tags() const { return _tags; }

private:
    const TagTable &_tags;
    bool _shown = false;
};
