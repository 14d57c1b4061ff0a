#include "highlight/whitespace_layer.h"

#include "highlight/tag_names.h"

WhitespaceLayer::WhitespaceLayer(const TagTable &tags)
    : _tags(tags)
{
}

void WhitespaceLayer::fill(LineFormatter::Layer &spans, const QTextBlock &, const QString &text,
                           const QVector<TokenSpan> &)
{
    if (!_shown)
        return;
    WhitespaceMarks::find(text, _marks);
    for (const WhitespaceMark &mark : qAsConst(_marks)) {
        if (const std::optional<int> id = tag_id(_tags, tag_names::whitespace(mark.kind)))
            spans.append({mark.start, mark.length, *id});
    }
}
