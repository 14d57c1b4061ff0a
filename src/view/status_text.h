#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The text of the status bar:
// "{path}  |  行 {row}, 列 {column}  |  総文字数: {total}  |  文字コード: UTF-8  |  タブ幅: {tab_width}".
// Columns and totals count characters (code points), so a character outside
// the BMP counts one although QString holds it as two units.
struct StatusText
{
    std::optional<QString> filename;  // full path; unset or empty shows "無題"
    int row = 1;                      // line of the insertion cursor, from 1
    int column = 0;                   // its column in characters, from 0
    int total = 0;                    // characters of the document text
    int tab_width = 4;

    // The status at the cursor: `line_text` is the text of the cursor's
    // line, `cursor_in_line` its UTF-16 position in that line, `line_number`
    // counted from 1, `total` the characters of the document text.
    static StatusText at_cursor(const std::optional<QString> &filename, QStringView line_text,
                                int cursor_in_line, int line_number, int total, int tab_width);

    // The path as shown: the filename, or "無題" when there is none.
    QString shown_path() const;
    // The whole status text; the column shows from 1.
    QString text() const;
};
