#pragma once

#include <QString>
#include <QStringView>

// What Return puts after its line feed.
namespace auto_indent {

// The text that follows the line feed when Return is pressed at `column`
// (UTF-16 position) of `line`; empty for a plain line break.
//  - The line's own indent (its leading blanks: tabs and Unicode space
//    separators, U+3000 and no-break spaces too, copied as they are; not
//    the vertical controls VT, FF, U+0085 and U+2028, which break lines
//    rather than indent them), and `tab_width` more blanks when the line,
//    trailing white space aside, ends with an ASCII colon.
//  - With the cursor inside the indent (its end included), only the part of
//    the indent before the cursor: the rest of the line goes down keeping
//    its own indent, so its indentation never changes by itself.
QString after_break(QStringView line, int column, int tab_width);

}  // namespace auto_indent
