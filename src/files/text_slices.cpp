/*
 * Cuts UTF-8 bytes into consecutive slices ending just after a line feed, or at the end of the
 * bytes, and returns each slice's exclusive end.
 */
#include "files/text_slices.h"

#include <algorithm>

namespace text_slices {

QVector<int> ends(const QByteArray &utf8, int slice_size, int max_lines)
{
    QVector<int> result;
    const int size = utf8.size();
    const int lines = std::max(max_lines, 1);
    int start = 0;
    while (start < size) {
        // With slice_size 4 and ample max_lines, "ab\ncd\nef" has `from` at 3: the line feed at 2
        // is too early, the one at 5 ends the slice at 6, and the rest ends at 8.
        const int from = start + std::max(slice_size, 1) - 1;
        // A line feed byte is never part of a longer UTF-8 sequence.
        int end = size;
        int line_feed = start - 1;
        for (int line = 1; line <= lines; ++line) {
            line_feed = utf8.indexOf('\n', line_feed + 1);
            if (line_feed < 0)
                break;
            if (line_feed >= from || line == lines) {
                end = line_feed + 1;
                break;
            }
        }
        result.append(end);
        start = end;
    }
    return result;
}

}  // namespace text_slices
