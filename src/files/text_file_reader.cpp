#include "files/text_file_reader.h"

#include "files/bounded_file_reader.h"
#include "files/file_messages.h"
#include "files/system_error.h"

#include <unicode/ustring.h>

namespace {

// CR LF and a lone CR become LF, in place and in one pass (QString::replace
// is far slower when nearly every line has a match).
void unify_line_ends(QString &text)
{
    const int first = text.indexOf(QLatin1Char('\r'));
    if (first < 0)
        return;
    QChar *const data = text.data();
    const int size = text.size();
    int out = first;
    for (int in = first; in < size; ++in) {
        if (data[in] == QLatin1Char('\r')) {
            data[out++] = QLatin1Char('\n');
            if (in + 1 < size && data[in + 1] == QLatin1Char('\n'))
                ++in;
        } else {
            data[out++] = data[in];
        }
    }
    text.truncate(out);
}

}  // namespace

TextFileReader::Result TextFileReader::read(const QString &path)
{
    return read(path, Options());
}

TextFileReader::Result TextFileReader::read(const QString &path, const Options &options)
{
    BoundedFileReader::Result file = BoundedFileReader::read(path, options.size_limit, options.after_chunk);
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
    case BoundedFileReader::Outcome::Read:
        break;
    }
    std::optional<QString> text = decode(file.bytes);
    file.bytes.clear();  // the bytes and the text at once only while decoding
    if (!text) {
        result.status = Status::NotUtf8;
        return result;
    }
    result.status = Status::Ok;
    result.text = std::move(*text);
    return result;
}

std::optional<QString> TextFileReader::decode(const QByteArray &bytes)
{
    // A UTF-8 sequence never yields more UTF-16 units than it has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // U_SENTINEL as substitute: ICU stops with an error at the first
    // ill-formed sequence instead of replacing it.
    u_strFromUTF8WithSub(reinterpret_cast<UChar *>(text.data()), text.size(), &length,
                         bytes.constData(), bytes.size(), U_SENTINEL, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    unify_line_ends(text);
    // Multi-byte text leaves the buffer larger than needed; give it back.
    text.squeeze();
    return text;
}
