/*
 * Merges two format lists that count positions differently into one in layout positions: the first
 * is filtered, the second shifted or split, and the result sorted.
 */
#include "highlight/preedit_formats.h"

#include <algorithm>

namespace preedit_formats {

QVector<QTextLayout::FormatRange> around(const QVector<QTextLayout::FormatRange> &layout_formats,
                                         const QVector<QTextLayout::FormatRange> &line_formats,
                                         int preedit_start, int preedit_length)
{
    const int preedit_end = preedit_start + preedit_length;
    QVector<QTextLayout::FormatRange> result;
    result.reserve(layout_formats.size() + line_formats.size() + 1);
    for (const QTextLayout::FormatRange &range : layout_formats) {
        if (range.start >= preedit_start && range.start + range.length <= preedit_end)
            result.append(range);
    }
    for (QTextLayout::FormatRange range : line_formats) {
        const int end = range.start + range.length;
        // A range ending exactly where the preedit starts is left alone, so it does not reach into
        // the composed text.
        if (end <= preedit_start) {
            result.append(range);
        } else if (range.start >= preedit_start) {
            range.start += preedit_length;
            result.append(range);
        } else {
            // The range has characters on both sides of the preedit. With a preedit of 3 units at
            // 5, a range at 2 of length 6 becomes 2..5 and 8..11: its 6 units are kept, 3 on each
            // side.
            QTextLayout::FormatRange before = range;
            before.length = preedit_start - range.start;
            result.append(before);
            range.start = preedit_end;
            range.length = end - preedit_start;
            result.append(range);
        }
    }
    // Stable, so ranges with the same start keep the order in which they were appended.
    std::stable_sort(result.begin(), result.end(),
                     [](const QTextLayout::FormatRange &a, const QTextLayout::FormatRange &b) {
                         return a.start < b.start;
                     });
    return result;
}

}  // namespace preedit_formats
