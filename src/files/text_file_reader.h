#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Reads a whole text file as strict UTF-8. A single ill-formed byte sequence
// fails the read (the editor never shows a silently repaired text); CR LF and
// a lone CR become LF; a leading byte-order mark stays as U+FEFF; NUL and
// other control characters are ordinary text. A file holding U+2029, U+FDD0
// or U+FDD1 fails with a message: the text area would turn each into a line
// break. The read checks the bytes and keeps them: decoding them is the
// loader's work, done a slice at a time (DocumentLoader), or text()'s. Only
// regular files up to size_limit are read; anything else fails with a
// message that says why.
class TextFileReader
{
public:
    enum class Status { Ok, NotUtf8, Failed, Cancelled };

    struct Result
    {
        Status status = Status::Failed;
        QByteArray utf8;  // the file's bytes when Ok: well-formed UTF-8
        int line_count = 0;  // its lines (line ends plus one) when Ok
        bool has_surrogates = false;  // whether it holds characters beyond the BMP
        QString error;  // when Failed: the whole message for the user, with the path

        bool ok() const { return status == Status::Ok; }
        // The text of `utf8`, decoded whole.
        QString text() const { return decode(utf8).value_or(QString()); }
    };

    // Larger files are refused before anything is read: as text they would
    // take gigabytes in the editor (two bytes a character, and the text
    // area's own copy besides).
    static constexpr qint64 size_limit = qint64(512) << 20;

    struct Options
    {
        qint64 size_limit = TextFileReader::size_limit;
        // Called after each chunk read, with the bytes read so far.
        std::function<void(qint64)> after_chunk;
        // Told the share of the read done so far, 0 to 1: the bytes, then
        // their check, a chunk at a time. Returning false stops the
        // read, which then reports Cancelled.
        std::function<bool(double fraction)> progress;
    };

    static Result read(const QString &path);
    static Result read(const QString &path, const Options &options);

    // Decodes what read() checks: nullopt when `bytes` is not well-formed
    // UTF-8 (overlong forms, surrogates, code points above U+10FFFF,
    // truncated sequences, stray continuation bytes, C0, C1, F5..FF).
    static std::optional<QString> decode(const QByteArray &bytes);
};
