#pragma once

#include <QStringView>
#include <QVector>

// Cuts a long text into slices of about `slice_size` UTF-16 units for work
// done a slice at a time (with progress shown between slices). Slices end
// just after a line feed, so no slice splits a line, let alone a surrogate
// pair; a line longer than `slice_size` stays whole.
namespace text_slices {

// The end position of each slice, ascending; the last is text.size(). An
// empty text has no slices.
QVector<int> ends(QStringView text, int slice_size);

}  // namespace text_slices
