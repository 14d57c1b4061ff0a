#pragma once

#include "editing/line_views.h"

class BufferHighlighter;
class CharacterCount;
class QTextDocument;
struct LineRange;

// Rewrites a range of lines with new lines, with the outcome of deleting
// the range and inserting the new text: the same text, one step of the undo
// history (also when no line changes, as the replacement would be), and the
// search marks that lay on the range gone. Only what changes is edited, in
// one edit block, so the highlighter's work on the lines before the first
// edit and after the last stays; the character count takes the new lines'
// counts from the new text (CharacterCount::Rewrite).
class RangeRewriter
{
public:
    RangeRewriter(BufferHighlighter &highlighter, CharacterCount &character_count);

    // `old_lines` are the range's lines as they stand. Returns the document
    // position where the new text ends.
    int rewrite(const LineRange &range, const LineViews &old_lines, const LineViews &new_lines);

private:
    void drop_marks(int start, int end);

    BufferHighlighter &_highlighter;
    CharacterCount &_character_count;
    QTextDocument &_document;
};
