#pragma once

#include <QStringList>
#include <optional>

#include "editing/line_views.h"

// The line-range commands as transforms: the lines of a range in, the lines
// that replace the range out.
namespace line_transforms {

// Every line, empty ones included, behind `token` and one blank.
QStringList comment(const LineViews &lines, const QString &token);
// Lines that begin with `token` and one blank lose exactly those; every
// other line stays as it is.
QStringList uncomment(const LineViews &lines, const QString &token);
// Every line, empty ones included, behind `prefix`.
QStringList add_prefix(const LineViews &lines, const QString &prefix);
// Every line without its first `count` characters (code points; a pair is
// never split); a line as short or shorter becomes empty.
QStringList remove_prefix(const LineViews &lines, qint64 count);

// The block markers of the "html" mode, each on a line of its own around
// the lines.
QStringList html_comment(const LineViews &lines);
// The text of the lines without its markers, when it begins with "<!--" and
// ends with "-->"; nothing otherwise. Beside each marker one line feed or
// blank goes with it where there is one, never a character of the text;
// then line feeds at both ends go. Markers that overlap ("<!-->") leave
// nothing.
std::optional<QStringList> html_uncomment(const LineViews &lines);

}  // namespace line_transforms
