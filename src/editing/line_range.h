#pragma once

#include <QString>
#include <optional>

#include "editing/line_views.h"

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

    // The range's lines, as views into one copy of the document's text.
    TextLines lines(const QTextDocument &document) const;
    // A view's top: its first line and how many of that line's display
    // lines (a wrapped line) are scrolled past.
    struct ViewTop {
        int block = 0;
        int display_line = 0;
    };
    // Where the view's top goes once the range's lines are replaced in
    // place and the document has `added_lines` more lines (fewer when
    // negative): a top inside the range gives way to the range's first
    // line, one below it keeps showing the same text, one above it stays.
    ViewTop view_after_rewrite(ViewTop top, int added_lines) const;
};
