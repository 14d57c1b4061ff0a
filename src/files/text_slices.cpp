#include "files/text_slices.h"

#include <algorithm>

namespace text_slices {

QVector<int> ends(const QByteArray &utf8, int slice_size)
{
    QVector<int> result;
    const int size = utf8.size();
    int start = 0;
    while (start < size) {
        const int from = start + std::max(slice_size, 1) - 1;
        // A line feed byte is never part of a longer UTF-8 sequence.
        const int line_feed = from < size ? utf8.indexOf('\n', from) : -1;
        const int end = line_feed < 0 ? size : line_feed + 1;
        result.append(end);
        start = end;
    }
    return result;
}

}  // namespace text_slices
