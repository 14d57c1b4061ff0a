/*
 * Compares two texts from the left, then cuts the match back to a word boundary and checks it for
 * a character with a script.
 */
#include "view/unchanged_words.h"

#include <algorithm>

namespace unchanged_words {

namespace {

bool right_to_left(QChar c)
{
    return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
}

bool has_script(QChar c)
{
    return c.script() > QChar::Script_Common;
}

}  // namespace

int kept_prefix(QStringView drawn, QStringView next)
{
    if (std::any_of(drawn.begin(), drawn.end(), right_to_left) || std::any_of(next.begin(), next.end(), right_to_left))
        return 0;
    int same = 0;
    const int shorter = int(std::min(drawn.size(), next.size()));
    while (same < shorter && drawn[same] == next[same])
        ++same;
    // With "int foo" and "int far" five units match; stepping back over the "f" leaves 4, "int ".
    while (same > 0 && !drawn[same - 1].isSpace())
        --same;
    const QStringView before = drawn.left(same);
    return std::any_of(before.begin(), before.end(), has_script) ? same : 0;
}

}  // namespace unchanged_words
