#include "files/blank_text.h"

#include <QChar>
#include <algorithm>
#include <unicode/uchar.h>

namespace blank_text {

bool is_blank(QStringView text)
{
    // Every White_Space character lies in the BMP; half of a surrogate pair
    // is never white space, so unit by unit is exact.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return u_isUWhiteSpace(c.unicode()); });
}

}  // namespace blank_text
