#pragma once

#include "highlight/mark_layer.h"
#include "highlight/whitespace_marks.h"

// The white-space marks: a tag of its own on every space, tab and
// ideographic space, while they are switched on.
class WhitespaceLayer : public MarkLayer
{
public:
    using MarkLayer::MarkLayer;

protected:
    void fill_marks(LineFormatter::Layer &spans, const QString &text) override;

private:
    QVector<WhitespaceMark> _marks;  // reused between lines
};
