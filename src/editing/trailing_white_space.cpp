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

std::optional<TextLines> removed(const TextLines &lines)
{
    bool changed = false;
    LineViews stripped;
    stripped.reserve(lines.lines().size());
    for (QStringView line : lines.lines()) {
        const int blanks = length(line);
        changed = changed || blanks > 0;
        stripped.append(line.chopped(blanks));
    }
    if (!changed)
        return std::nullopt;
    while (stripped.size() > 1 && stripped.last().isEmpty())
        stripped.removeLast();
    return TextLines(lines, stripped);
}

}  // namespace trailing_white_space
