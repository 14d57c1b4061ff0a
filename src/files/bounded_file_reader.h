#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Reads every byte of a regular file, to its end rather than to the size it
// reports (files under /proc report 0), but never more than a limit: a file
// already larger is refused before anything is read or allocated, and one
// that grows past the limit meanwhile is read no further. Pipes, sockets
// and devices are refused without waiting on them, and a file whose size or
// modification time changes during the read is reported as such, since its
// bytes may be a mix of two versions.
class BoundedFileReader
{
public:
    enum class Outcome { Read, Failed, NotRegular, TooLarge, Changed, Cancelled };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QByteArray bytes;       // when Read
        qint64 size = 0;        // when TooLarge: the size seen
        QString reason;         // when Failed: the system's description
    };

    // Called after each chunk with the number of bytes read so far and the
    // size the file reported when opened; returning false stops the read
    // (Cancelled).
    using ChunkCallback = std::function<bool(qint64 read_so_far, qint64 expected_size)>;

    // `limit` must leave room for one more byte in a QByteArray.
    static Result read(const QString &path, qint64 limit, const ChunkCallback &after_chunk);
};
