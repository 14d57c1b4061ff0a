#pragma once

#include "highlight/highlight_layer.h"
#include "highlight/text_classes.h"

class SyntaxTags;
class TagTable;

// The bottom colouring of every character: in a lexer mode the syntax tag
// of each kept token, in the text mode the character-class tags.
class SyntaxLayer : public HighlightLayer
{
public:
    SyntaxLayer(const TagTable &tags, SyntaxTags &syntax_tags);

    // The text mode classifies the text and leaves the tokens alone.
    void set_text_mode(bool text_mode) { _text_mode = text_mode; }

    void fill(LineFormatter::Layer &spans, const QTextBlock &block, const QString &text,
              const QVector<TokenSpan> &tokens) override;
    // A line past the limit has one plain token in a lexer mode, and no
    // classes in the text mode.
    bool marks_long_lines() const override { return true; }

private:
    const TagTable &_tags;
    SyntaxTags &_syntax_tags;
    bool _text_mode = true;
    QVector<TextClassSpan> _classes;  // reused between lines
};
