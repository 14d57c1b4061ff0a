#pragma once

#include <QStringList>
#include <optional>

class QTextCursor;
class QTextDocument;

// The whole lines a selection touches: from the start of the line holding
// the first selected character to the end of the line holding the
// selection's end (so a selection ending at a line's start takes that line
// in), without the line feed after it.
struct LineRange
{
    int first_block = 0;
    int last_block = 0;
    int start = 0;  // document positions, UTF-16 units
    int end = 0;

    // Nothing when nothing is selected.
    static std::optional<LineRange> of_selection(const QTextCursor &cursor);
    // Every line of the document.
    static LineRange whole(const QTextDocument &document);

    QStringList lines(const QTextDocument &document) const;
    // The line at the top of the view once the range's lines are replaced
    // by `new_line_count` lines, where `top_block` was: a top line inside
    // the range gives way to the range's first line, one below it keeps
    // showing the same text, one above it stays.
    int top_after_rewrite(int top_block, int new_line_count) const;
};
