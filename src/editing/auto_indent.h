#pragma once

#include <QString>
#include <QStringView>

// What Return puts after its line feed.
namespace auto_indent {

// The text that follows the line feed when Return is pressed at `column`
// (UTF-16 position) of `line`; empty for a plain line break.
//  - The line's own indent (its leading white space, any Unicode white
//    space, copied as it is), and `tab_width` more blanks when the line,
//    trailing white space aside, ends with an ASCII colon.
//  - With the cursor inside the indent (its end included), only the part of
//    the indent before the cursor: the rest of the line goes down keeping
//    its own indent, so its indentation never changes by itself.
QString after_break(QStringView line, int column, int tab_width);

}  // namespace auto_indent
