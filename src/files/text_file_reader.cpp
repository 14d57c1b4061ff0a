/*
 * Reads a file in two passes: BoundedFileReader fetches the bytes, then Utf8Check goes over them
 * step by step. The bytes themselves are handed on, not decoded text; decode is a separate pass
 * with its own decoder. A Result starts as Failed, so the branches that fail with a message set
 * only `error`, while NotUtf8 and Cancelled set the status and leave `error` empty.
 */
#include "files/text_file_reader.h"

#include "files/bounded_file_reader.h"
#include "files/chunked_utf8_decoder.h"
#include "files/file_messages.h"
#include "files/system_error.h"
#include "files/utf8_check.h"

#include <algorithm>

namespace {

// Shares of a read's progress: the bytes from the disk, then their check.
constexpr double bytes_share = 0.8;

}  // namespace

TextFileReader::Result TextFileReader::read(const QString &path)
{
    return read(path, Options());
}

TextFileReader::Result TextFileReader::read(const QString &path, const Options &options)
{
    const auto after_chunk = [&options](qint64 read_so_far, qint64 expected_size) {
        if (options.after_chunk)
            options.after_chunk(read_so_far);
        // An expected size of 0 would divide by zero, so it counts as no progress. A file that
        // grew is capped: 300 bytes read of 200 expected gives 1.0, reported as 0.8.
        const double share = expected_size > 0 ? std::min(1.0, double(read_so_far) / expected_size) : 0.0;
        // Without a progress callback the read always goes on.
        return !options.progress || options.progress(bytes_share * share);
    };
    BoundedFileReader::Result file = BoundedFileReader::read(path, options.size_limit, after_chunk);
    Result result;
    switch (file.outcome) {
    case BoundedFileReader::Outcome::Failed:
        result.error = system_error::describe(file.reason, path);
        return result;
    case BoundedFileReader::Outcome::NotRegular:
        result.error = file_messages::not_regular_to_open(path);
        return result;
    case BoundedFileReader::Outcome::TooLarge:
        result.error = file_messages::too_large_to_open(file.size, options.size_limit, path);
        return result;
    case BoundedFileReader::Outcome::Changed:
        result.error = file_messages::changed_while_reading(path);
        return result;
    case BoundedFileReader::Outcome::Cancelled:
        result.status = Status::Cancelled;
        return result;
    case BoundedFileReader::Outcome::Read:
        break;
    }
    Utf8Check check(file.bytes);
    while (!check.done()) {
        if (!check.step()) {
            result.status = Status::NotUtf8;
            return result;
        }
        // The check fills the rest of the scale: half done, it reports 0.8 + 0.2 * 0.5 = 0.9.
        if (options.progress && !options.progress(bytes_share + (1 - bytes_share) * check.fraction())) {
            result.status = Status::Cancelled;
            return result;
        }
    }
    if (check.has_structure_marks()) {
        // Opened, the text would be saved with line breaks in their place.
        result.error = file_messages::structure_marks_to_open(path);
        return result;
    }
    result.line_count = check.line_count();
    result.has_surrogates = check.has_surrogates();
    // Moved only after the last question to `check`, which was built on these bytes.
    result.utf8 = std::move(file.bytes);
    result.status = Status::Ok;
    return result;
}

std::optional<QString> TextFileReader::decode(const QByteArray &bytes)
{
    ChunkedUtf8Decoder decoder(bytes);
    while (!decoder.done()) {
        if (!decoder.step())
            return std::nullopt;
    }
    return decoder.take_text();
}
