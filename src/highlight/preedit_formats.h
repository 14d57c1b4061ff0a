#pragma once

#include <QTextLayout>
#include <QVector>

// The formats of a line while an input method composes in it. The line's
// layout then holds the preedit text inside the line's text, and its formats
// count positions with the preedit in; the tag formats of the line count
// them without it. QSyntaxHighlighter moves the tag formats over the preedit
// itself, but stretches a range that ends where the preedit starts (or runs
// across it) over the preedit, so the text being composed would take the
// colours of the characters before it. Here the preedit shows only the input
// method's own formats.
namespace preedit_formats {

// The layout's formats for a line with a preedit of `preedit_length` units
// at `preedit_start` (in the line's text): the ranges of `layout_formats`
// that lie inside the preedit (the input method's), and `line_formats`
// moved to layout positions, a range that surrounds the preedit cut in two
// around it. Sorted by start.
QVector<QTextLayout::FormatRange> around(const QVector<QTextLayout::FormatRange> &layout_formats,
                                         const QVector<QTextLayout::FormatRange> &line_formats,
                                         int preedit_start, int preedit_length);

}  // namespace preedit_formats
