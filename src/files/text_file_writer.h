#pragma once

#include <QByteArray>
#include <QString>

// Writes a document as a UTF-8 text file, atomically: the new content goes
// to a temporary file beside the target that replaces it only when every byte
// is on disk, so a failed save leaves the old file as it was. The existing
// file's permissions (and, where allowed, its owner) are kept; a symbolic
// link stays a link and the file it points to gets the new content.
class TextFileWriter
{
public:
    struct Result
    {
        bool ok = false;
        QString error;  // the system's description with the path when !ok
    };

    static Result write(const QString &path, const QString &text);

    // Exactly `text` as UTF-8, no byte-order mark added, every LF as the
    // platform's line separator.
    static QByteArray encode(const QString &text);
};
