#include "files/text_file_reader.h"

#include "files/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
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
    Result result;
    // Qt reports a directory with a message of its own; the system's words
    // are the ones the user should see.
    if (QFileInfo(path).isDir()) {
        result.error = system_error::describe(system_error::reason(EISDIR), path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = system_error::describe(file.errorString(), path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = system_error::describe(file.errorString(), path);
        return result;
    }
    std::optional<QString> text = decode(bytes);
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
