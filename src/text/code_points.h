#pragma once

#include <QString>
#include <QStringView>

// The editor counts characters as Unicode code points, while QString and
// QTextDocument count UTF-16 units. Every conversion between the two goes
// through here so that a surrogate pair is never split or counted twice.
namespace code_points {

// Number of code points in `text`.
int count(QStringView text);

// Code points before UTF-16 position `utf16_pos` (clamped to the text).
int from_utf16(QStringView text, int utf16_pos);

// Whether `text` holds more than `limit` code points; quick for texts far
// from the limit either way.
bool more_than(QStringView text, int limit);

// UTF-16 position of the code point with index `char_index` (clamped to the
// text; an index past the end gives text.size()).
int to_utf16(QStringView text, int char_index);

}  // namespace code_points
