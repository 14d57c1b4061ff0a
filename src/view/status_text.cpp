#include "view/status_text.h"

#include <algorithm>

#include "highlight/code_points.h"

StatusText StatusText::from_document(const std::optional<QString> &filename,
                                     QStringView document_text, int cursor_utf16,
                                     int tab_width)
{
    const int cursor = std::clamp(cursor_utf16, 0, int(document_text.size()));
    const QStringView before = document_text.left(cursor);
    const int line_start = int(before.lastIndexOf(QLatin1Char('\n'))) + 1;

    StatusText status;
    status.filename = filename;
    status.row = int(before.count(QLatin1Char('\n'))) + 1;
    status.column = code_points::count(before.mid(line_start));
    status.total = code_points::count(document_text);
    status.tab_width = tab_width;
    return status;
}

QString StatusText::shown_path() const
{
    if (filename && !filename->isEmpty())
        return *filename;
    return QStringLiteral("無題");
}

QString StatusText::text() const
{
    // One pass over all values: a "%1" inside a path must stay as it is.
    return QStringLiteral("%1  |  行 %2, 列 %3  |  総文字数: %4  |  文字コード: UTF-8  |  タブ幅: %5")
        .arg(shown_path(), QString::number(row), QString::number(column + 1),
             QString::number(total), QString::number(tab_width));
}
