#include "editing/trailing_white_space.h"

#include <QChar>

#include <unicode/uchar.h>

namespace trailing_white_space {

int length(QStringView line)
{
    // Every white-space character lies in the BMP, so a low surrogate ends
    // the run as any other character does.
    int end = line.size();
    while (end > 0 && u_isUWhiteSpace(UChar32(line[end - 1].unicode())))
        --end;
    return line.size() - end;
}

std::optional<QStringList> removed(const LineViews &lines)
{
    bool changed = false;
    QStringList result;
    result.reserve(lines.size());
    for (QStringView line : lines) {
        const int blanks = length(line);
        changed = changed || blanks > 0;
        result.append(line.chopped(blanks).toString());
    }
    if (!changed)
        return std::nullopt;
    while (result.size() > 1 && result.last().isEmpty())
        result.removeLast();
    return result;
}

}  // namespace trailing_white_space
