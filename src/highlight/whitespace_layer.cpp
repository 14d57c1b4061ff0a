/*
 * Turns the marks found in a line into tag spans, skipping a kind whose tag has no id.
 */
#include "highlight/whitespace_layer.h"

#include "highlight/tag_names.h"

void WhitespaceLayer::fill_marks(LineFormatter::Layer &spans, const QString &text)
{
    WhitespaceMarks::find(text, _marks);
    for (const WhitespaceMark &mark : qAsConst(_marks)) {
        if (const std::optional<int> id = tag_id(tags(), tag_names::whitespace(mark.kind)))
            spans.append({mark.start, mark.length, *id});
    }
}
