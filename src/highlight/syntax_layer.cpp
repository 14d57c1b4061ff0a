/*
 * Fills a line's spans from one of two sources: the tokens handed in, or in text mode the classes
 * found in the text itself, with the tokens ignored.
 */
#include "highlight/syntax_layer.h"

#include "highlight/syntax_tags.h"
#include "highlight/tag_names.h"
#include "text/code_points.h"

SyntaxLayer::SyntaxLayer(const TagTable &tags, SyntaxTags &syntax_tags)
    : _tags(tags),
      _syntax_tags(syntax_tags)
{
}

void SyntaxLayer::fill(LineFormatter::Layer &spans, const QTextBlock &, const QString &text,
                       const QVector<TokenSpan> &tokens)
{
    if (!_text_mode) {
        for (const TokenSpan &token : tokens)
            spans.append({token.start, token.length, _syntax_tags.tag_for(token.type)});
        return;
    }
    // In text mode a line over the limit gets no spans at all, and is not classified.
    if (code_points::more_than(text, LexLimits().max_line_length))
        return;
    TextClasses::classify(text, _classes);
    for (const TextClassSpan &span : qAsConst(_classes)) {
        // A class whose name has no tag id is passed over; the others still get their spans.
        if (const std::optional<int> id = tag_id(_tags, tag_names::text_class(span.text_class)))
            spans.append({span.start, span.length, *id});
    }
}
