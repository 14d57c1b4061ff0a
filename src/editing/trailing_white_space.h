#pragma once

#include <QStringView>
#include <optional>

#include "editing/line_views.h"

// Trailing white space: any Unicode white space (blanks, tabs, U+3000, ...).
namespace trailing_white_space {

// UTF-16 units of white space at the end of `line`.
int length(QStringView line);

// The lines with their trailing white space removed and the empty lines at
// the end dropped (an all-blank text leaves one empty line), or nothing
// when no line ends in white space: then nothing is to change, not even the
// empty lines at the end.
std::optional<TextLines> removed(const TextLines &lines);

}  // namespace trailing_white_space
