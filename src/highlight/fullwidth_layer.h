#pragma once

#include "highlight/fullwidth_runs.h"
#include "highlight/mark_layer.h"

// The full-width highlight: "zenkaku" on every run of full-width
// characters, while it is switched on.
class FullwidthLayer : public MarkLayer
{
public:
    using MarkLayer::MarkLayer;

protected:
    void fill_marks(LineFormatter::Layer &spans, const QString &text) override;

private:
    QVector<FullwidthRun> _runs;  // reused between lines
};
