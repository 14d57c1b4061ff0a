/*
 * Gathers the cursor's place and the document's counts into a plain value, from which the status
 * line is formatted afresh at each call.
 */
#include "view/status_text.h"

#include "text/code_points.h"

StatusText StatusText::at_cursor(const std::optional<QString> &filename, QStringView line_text,
                                 int cursor_in_line, int line_number, int total, int tab_width)
{
    StatusText status;
    status.filename = filename;
    status.row = line_number;
    // With the cursor just after one character outside the BMP, cursor_in_line is 2 but column
    // becomes 1.
    status.column = code_points::from_utf16(line_text, cursor_in_line);
    status.total = total;
    status.tab_width = tab_width;
    return status;
}

QString StatusText::shown_path() const
{
    // The unset check must come first, since dereferencing an empty optional is undefined.
    if (filename && !filename->isEmpty())
        return *filename;
    return QStringLiteral("無題");
}

// Only the column is shifted for display, 0 showing as 1; row already counts from 1.
QString StatusText::text() const
{
    // One pass over all values: a "%1" inside a path must stay as it is.
    return QStringLiteral("%1  |  行 %2, 列 %3  |  総文字数: %4  |  文字コード: UTF-8  |  タブ幅: %5")
        .arg(shown_path(), QString::number(row), QString::number(column + 1),
             QString::number(total), QString::number(tab_width));
}
