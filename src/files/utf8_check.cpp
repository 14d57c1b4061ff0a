#include "files/utf8_check.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unicode/ustring.h>

#include "files/utf8_chunks.h"

Utf8Check::Utf8Check(const QByteArray &bytes, int chunk_size)
    : _bytes(bytes), _chunk_size(std::max(chunk_size, 4))
{
}

bool Utf8Check::step()
{
    if (done())
        return true;
    const int end = utf8_chunks::chunk_end(_bytes, _in, _chunk_size);
    const char *const first = _bytes.constData() + _in;
    const char *const last = _bytes.constData() + end;
    int32_t units = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Preflighting (no output buffer) still stops at the first ill-formed
    // sequence when there is no substitute.
    u_strFromUTF8WithSub(nullptr, 0, &units, first, int32_t(last - first), U_SENTINEL, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        _in = _bytes.size();
        return false;
    }
    // Plain loops the compiler vectorises: the file may be hundreds of MB.
    int line_feeds = 0;
    unsigned char high = 0;
    for (const char *byte = first; byte != last; ++byte) {
        line_feeds += *byte == '\n';
        // In well-formed UTF-8 only the lead byte of a four-byte sequence,
        // a character beyond the BMP, is F0 or above.
        high |= static_cast<unsigned char>(*byte) >= 0xF0 ? 1 : 0;
    }
    _line_ends += line_feeds;
    _has_surrogates |= high != 0;
    // U+2029 is E2 80 A9, U+FDD0/U+FDD1 EF B7 90/91. Chunks end between
    // characters, so no mark is cut in two. A plain loop again: memmem was
    // ten times slower.
    const auto *const bytes = reinterpret_cast<const unsigned char *>(first);
    const std::ptrdiff_t size = last - first;
    unsigned char marks = 0;
    for (std::ptrdiff_t i = 0; i + 2 < size; ++i) {
        marks |= ((bytes[i] == 0xE2) & (bytes[i + 1] == 0x80) & (bytes[i + 2] == 0xA9))
                 | ((bytes[i] == 0xEF) & (bytes[i + 1] == 0xB7) & ((bytes[i + 2] & 0xFE) == 0x90));
    }
    _has_structure_marks |= marks != 0;
    // A CR ends a line unless a LF follows, which may begin the next chunk.
    for (const char *cr = first; (cr = static_cast<const char *>(memchr(cr, '\r', size_t(last - cr)))); ++cr)
        _line_ends += cr + 1 == _bytes.constData() + _bytes.size() || cr[1] != '\n';
    _in = end;
    return true;
}
