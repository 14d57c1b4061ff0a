#pragma once

#include "highlight/fullwidth_runs.h"
#include "highlight/highlight_layer.h"

class TagTable;

// The full-width highlight: "zenkaku" on every run of full-width
// characters, while it is switched on.
class FullwidthLayer : public HighlightLayer
{
public:
    explicit FullwidthLayer(const TagTable &tags);

    void set_shown(bool shown) { _shown = shown; }

    void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
              const QVector<TokenSpan> &tokens) override;

private:
    const TagTable &_tags;
    bool _shown = false;
    QVector<FullwidthRun> _runs;  // reused between lines
};
