#include "files/chunked_utf8_decoder.h"

#include "files/utf8_chunks.h"

#include <QStringView>
#include <algorithm>
#include <unicode/ustring.h>

ChunkedUtf8Decoder::ChunkedUtf8Decoder(const QByteArray &bytes, int chunk_size)
    : _bytes(bytes),
      _chunk_size(std::max(chunk_size, 4)),
      // A UTF-8 sequence never yields more UTF-16 units than it has bytes.
      _text(bytes.size(), Qt::Uninitialized)
{
}

bool ChunkedUtf8Decoder::step()
{
    if (done())
        return true;
    const int end = utf8_chunks::chunk_end(_bytes, _in, _chunk_size);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // U_SENTINEL as substitute: ICU stops with an error at the first
    // ill-formed sequence instead of replacing it.
    u_strFromUTF8WithSub(reinterpret_cast<UChar *>(_text.data()) + _out, _text.size() - _out, &length,
                         _bytes.constData() + _in, end - _in, U_SENTINEL, nullptr, &status);
    if (U_FAILURE(status)) {
        _in = _bytes.size();
        _text = QString();
        return false;
    }
    const int from = _out;
    _out += length;
    _in = end;
    unify_line_ends(from);
    return true;
}

// In place over the units decoded since `from`: the text only shrinks.
void ChunkedUtf8Decoder::unify_line_ends(int from)
{
    QChar *const data = _text.data();
    int in = from;
    int out = from;
    if (_after_cr && in < _out && data[in] == QLatin1Char('\n'))
        ++in;  // the LF of a CR LF cut between chunks
    _after_cr = false;
    if (in == out) {
        // Nothing to move up to the first CR (most files have none).
        const qsizetype first = QStringView(data + in, _out - in).indexOf(QLatin1Char('\r'));
        if (first < 0)
            return;
        in = out = in + int(first);
    }
    for (; in < _out; ++in) {
        if (data[in] == QLatin1Char('\r')) {
            data[out++] = QLatin1Char('\n');
            if (in + 1 == _out)
                _after_cr = true;
            else if (data[in + 1] == QLatin1Char('\n'))
                ++in;
        } else {
            data[out++] = data[in];
        }
    }
    _out = out;
}

QString ChunkedUtf8Decoder::take_text()
{
    _text.truncate(_out);
    // Multi-byte text leaves the buffer larger than needed; give it back.
    _text.squeeze();
    return std::move(_text);
}
