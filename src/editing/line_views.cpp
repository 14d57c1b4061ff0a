#include "editing/line_views.h"

LineViews line_views(QStringView text, QChar separator)
{
    LineViews lines;
    qsizetype line_start = 0;
    while (true) {
        const qsizetype line_end = text.indexOf(separator, line_start);
        if (line_end < 0) {
            lines.append(text.mid(line_start));
            return lines;
        }
        lines.append(text.mid(line_start, line_end - line_start));
        line_start = line_end + 1;
    }
}

QString joined(const LineViews &lines, QChar separator)
{
    qsizetype size = lines.isEmpty() ? 0 : lines.size() - 1;
    for (QStringView line : lines)
        size += line.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}
