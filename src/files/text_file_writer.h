#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes a document as a UTF-8 text file, so that a failed save leaves the
// old file as it was and a successful one keeps everything else about it:
// its mode bits, owner and group, extended attributes and access control
// lists, and its hard links. Normally the file is replaced atomically
// (AtomicFileWriter); where a replacement could not keep all of that or
// cannot be made, it is written in place behind a backup
// (InPlaceFileWriter). A symbolic link stays a link and the file it points
// to gets the new content. Only regular files are written: a pipe, socket
// or device is refused, never waited on.
class TextFileWriter
{
public:
    struct Result
    {
        bool ok = false;
        QString error;  // the message for the user, with the path, when !ok
    };

    static Result write(const QString &path, const QString &text);

    // Told the share of the bytes written so far, 0 to 1.
    using Progress = std::function<void(double fraction)>;
    // The same with the text already encoded (see encode()).
    static Result write_bytes(const QString &path, const QByteArray &bytes, const Progress &progress);

    // Exactly `text` as UTF-8, no byte-order mark added, every LF as the
    // platform's line separator.
    static QByteArray encode(const QString &text);
};
