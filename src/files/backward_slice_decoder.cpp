#include "files/backward_slice_decoder.h"

#include "files/background_call.h"
#include "files/text_file_reader.h"
#include "files/text_slices.h"

#include <chrono>

BackwardSliceDecoder::BackwardSliceDecoder(QByteArray utf8, int slice_size, int slice_lines)
    : _utf8(std::move(utf8)), _total(_utf8.size()), _ends(text_slices::ends(_utf8, slice_size, slice_lines)),
      _next(_ends.size() - 1)
{
    if (_next >= 0)
        start_decoding(_next);
}

BackwardSliceDecoder::~BackwardSliceDecoder()
{
    // A decoding left deferred is never run; a worker's is waited for.
    if (_decoding.valid() && _decoding.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        _decoding.wait();
}

void BackwardSliceDecoder::start_decoding(int slice)
{
    // The worker reads these bytes; nothing touches _utf8 until take() has
    // its result.
    const char *const bytes = _utf8.constData() + start_of(slice);
    const int size = _ends[slice] - start_of(slice);
    const auto decode = [bytes, size] { return TextFileReader::decode(QByteArray::fromRawData(bytes, size)); };
    _decoding = start_in_background(decode);
}

std::optional<QString> BackwardSliceDecoder::take()
{
    std::optional<QString> slice = _decoding.get();
    // realloc gives a shrunk large block's tail back to the system without
    // copying it.
    _utf8.truncate(start_of(_next));
    _utf8.squeeze();
    --_next;
    if (!slice)
        _next = -1;
    else if (_next >= 0)
        start_decoding(_next);
    return slice;
}

double BackwardSliceDecoder::fraction_taken() const
{
    if (_total == 0)
        return 1.0;
    const int taken_from = _next >= 0 ? _ends[_next] : 0;
    return double(_total - taken_from) / _total;
}
