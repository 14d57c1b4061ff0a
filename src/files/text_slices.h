#pragma once

#include <QByteArray>
#include <QVector>

// Cuts a long UTF-8 text into slices of about `slice_size` bytes, and of at
// most `max_lines` lines, for work done a slice at a time (with progress
// shown between slices): a document takes about as long per line as per
// 30 bytes, so a million empty lines in one slice would stall for seconds.
// Slices end just after a line feed, so no slice splits a line, let alone
// a character; a line longer than `slice_size` stays whole.
namespace text_slices {

// The end position of each slice, ascending; the last is utf8.size(). An
// empty text has no slices.
QVector<int> ends(const QByteArray &utf8, int slice_size, int max_lines);

}  // namespace text_slices
