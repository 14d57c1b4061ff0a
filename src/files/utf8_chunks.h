#pragma once

#include <QByteArray>

namespace utf8_chunks {

// Where a chunk of about `chunk_size` bytes that starts at `from` should
// end: never inside a character, so that each chunk can be handled alone.
int chunk_end(const QByteArray &bytes, int from, int chunk_size);

}  // namespace utf8_chunks
