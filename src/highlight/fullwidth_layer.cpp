/*
 * Turns each run of wide characters found in a line into one span of the zenkaku tag, or adds
 * nothing when that tag has no id.
 */
#include "highlight/fullwidth_layer.h"

#include "highlight/tag_names.h"

void FullwidthLayer::fill_marks(LineFormatter::Layer &spans, const QString &text)
{
    const std::optional<int> zenkaku = tag_id(tags(), tag_names::zenkaku);
    if (!zenkaku)
        return;
    FullwidthRuns::find(text, _runs);
    for (const FullwidthRun &run : qAsConst(_runs))
        spans.append({run.start, run.length, *zenkaku});
}
