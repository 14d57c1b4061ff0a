#include "files/utf8_check.h"

#include <algorithm>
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
    // Chunks end between characters, so no mark is cut in two.
    for (const char *mark : {"\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"})
        _has_structure_marks |= memmem(first, size_t(last - first), mark, 3) != nullptr;
    // A CR ends a line unless a LF follows, which may begin the next chunk.
    for (const char *cr = first; (cr = static_cast<const char *>(memchr(cr, '\r', size_t(last - cr)))); ++cr)
        _line_ends += cr + 1 == _bytes.constData() + _bytes.size() || cr[1] != '\n';
    _in = end;
    return true;
}
