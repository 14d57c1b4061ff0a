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

    // Fills row, column and total from the document text (without the text
    // area's final line feed) and the cursor's UTF-16 position in it.
    static StatusText from_document(const std::optional<QString> &filename,
                                    QStringView document_text, int cursor_utf16,
                                    int tab_width);

    // The path as shown: the filename, or "無題" when there is none.
    QString shown_path() const;
    // The whole status text; the column shows from 1.
    QString text() const;
};
