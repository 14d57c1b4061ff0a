#pragma once

#include <QString>
#include <optional>

#include "editing/line_views.h"

// The line-range commands as transforms: the lines of a range in, the lines
// that replace the range out.
namespace line_transforms {

// Every line, empty ones included, behind `token` and one blank.
TextLines comment(const TextLines &lines, const QString &token);
// Lines that begin with `token` and one blank lose exactly those; every
// other line stays as it is.
TextLines uncomment(const TextLines &lines, const QString &token);
// Every line, empty ones included, behind `prefix`.
TextLines add_prefix(const TextLines &lines, const QString &prefix);
// Every line without its first `count` characters (code points; a pair is
// never split); a line as short or shorter becomes empty.
TextLines remove_prefix(const TextLines &lines, qint64 count);

// The block markers of the "html" mode, each on a line of its own around
// the lines.
TextLines html_comment(const TextLines &lines);
// The text of the lines without its markers, when it begins with "<!--" and
// ends with "-->"; nothing otherwise. Beside each marker one line feed or
// blank goes with it where there is one, never a character of the text;
// then line feeds at both ends go. Markers that overlap ("<!-->") leave
// nothing.
std::optional<TextLines> html_uncomment(const TextLines &lines);

}  // namespace line_transforms
