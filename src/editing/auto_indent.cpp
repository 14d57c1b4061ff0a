#include "editing/auto_indent.h"

#include <unicode/uchar.h>

#include "editing/trailing_white_space.h"

namespace auto_indent {

QString after_break(QStringView line, int column, int tab_width)
{
    // Blanks are all in the BMP: a unit-wise walk never splits a pair.
    int indent = 0;
    while (indent < line.size() && u_isblank(UChar32(line[indent].unicode())))
        ++indent;
    if (column <= indent)
        return line.left(column).toString();
    QString result = line.left(indent).toString();
    const QStringView kept = line.left(line.size() - trailing_white_space::length(line));
    if (kept.endsWith(QLatin1Char(':')))
        result.append(QString(tab_width, QLatin1Char(' ')));
    return result;
}

}  // namespace auto_indent
