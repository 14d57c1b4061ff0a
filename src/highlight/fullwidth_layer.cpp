#include "highlight/fullwidth_layer.h"

#include "highlight/tag_names.h"

FullwidthLayer::FullwidthLayer(const TagTable &tags)
    : _tags(tags)
{
}

void FullwidthLayer::fill(LineFormatter::Layer &spans, const QTextBlock &, const QString &text,
                          const QVector<TokenSpan> &)
{
    if (!_shown)
        return;
    const std::optional<int> zenkaku = tag_id(_tags, tag_names::zenkaku);
    if (!zenkaku)
        return;
    FullwidthRuns::find(text, _runs);
    for (const FullwidthRun &run : qAsConst(_runs))
        spans.append({run.start, run.length, *zenkaku});
}
