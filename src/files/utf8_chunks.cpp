#include "files/utf8_chunks.h"

namespace utf8_chunks {
namespace {

bool is_continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

int chunk_end(const QByteArray &bytes, int from, int chunk_size)
{
    const int size = bytes.size();
    const int end = chunk_size < size - from ? from + chunk_size : size;
    if (end == size)
        return end;
    // Back to the first byte of the character that the cut would split; a
    // valid character has at most three continuation bytes, so a longer run
    // is ill-formed anyway and fails wherever it is cut.
    int cut = end;
    for (int steps = 0; steps < 3 && cut > from && is_continuation(bytes[cut]); ++steps)
        --cut;
    return cut > from && !is_continuation(bytes[cut]) ? cut : end;
}

}  // namespace utf8_chunks
