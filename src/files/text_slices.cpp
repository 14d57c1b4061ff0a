#include "files/text_slices.h"

#include <QChar>
#include <algorithm>

namespace text_slices {

QVector<int> ends(QStringView text, int slice_size)
{
    QVector<int> result;
    const int size = int(text.size());
    int start = 0;
    while (start < size) {
        const int from = start + std::max(slice_size, 1) - 1;
        const int line_feed = from < size ? int(text.indexOf(QLatin1Char('\n'), from)) : -1;
        const int end = line_feed < 0 ? size : line_feed + 1;
        result.append(end);
        start = end;
    }
    return result;
}

}  // namespace text_slices
