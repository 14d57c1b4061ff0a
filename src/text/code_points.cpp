/*
 * Counts and converts by walking the UTF-16 units, taking a complete surrogate pair as one
 * character and a lone half as one too.
 */
#include "text/code_points.h"

#include <QChar>

namespace code_points {

namespace {
bool starts_pair(QStringView text, int i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}
}  // namespace

int count(QStringView text)
{
    return from_utf16(text, text.size());
}

bool more_than(QStringView text, int limit)
{
    const qsizetype size = text.size();
    // A code point takes one or two units, so the size alone often decides: with a limit of 10,
    // only sizes 11 to 20 need counting.
    if (size <= limit)
        return false;
    if (size > 2 * qsizetype(limit))
        return true;
    return count(text) > limit;
}

int from_utf16(QStringView text, int utf16_pos)
{
    const int end = qBound(0, utf16_pos, int(text.size()));
    int chars = 0;
    for (int i = 0; i < end; ++i, ++chars) {
        // A position inside a pair counts that pair as one: for a single "😀", positions 1 and 2
        // both give 1.
        if (starts_pair(text, i) && i + 1 < end)
            ++i;
    }
    return chars;
}

int to_utf16(QStringView text, int char_index)
{
    // A negative index gives 0; index 2 in "a😀b" gives 3.
    int i = 0;
    for (int c = 0; c < char_index && i < text.size(); ++c)
        i += starts_pair(text, i) ? 2 : 1;
    return i;
}

}  // namespace code_points
