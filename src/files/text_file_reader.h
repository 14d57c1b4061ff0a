#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a whole text file as strict UTF-8. A single ill-formed byte sequence
// fails the read (the editor never shows a silently repaired text); CR LF and
// a lone CR become LF; a leading byte-order mark stays as U+FEFF; NUL and
// other control characters are ordinary text.
class TextFileReader
{
public:
    enum class Status { Ok, NotUtf8, Failed };

    struct Result
    {
        Status status = Status::Failed;
        QString text;   // the decoded text when Ok
        QString error;  // when Failed: the system's description with the path

        bool ok() const { return status == Status::Ok; }
    };

    static Result read(const QString &path);

    // The decoding step of read(): nullopt when `bytes` is not well-formed
    // UTF-8 (overlong forms, surrogates, code points above U+10FFFF,
    // truncated sequences, stray continuation bytes, C0, C1, F5..FF).
    static std::optional<QString> decode(const QByteArray &bytes);
};
