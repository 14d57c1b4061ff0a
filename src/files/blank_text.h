#pragma once

#include <QStringView>

namespace blank_text {

// True when `text` holds nothing but Unicode white space (the White_Space
// property: blanks, tabs, line breaks, U+3000 and the other spaces).
bool is_blank(QStringView text);

}  // namespace blank_text
