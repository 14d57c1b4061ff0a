#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class FileMetadata;

// Writes a file by replacing it: the content goes to a temporary file beside
// it, which is renamed over it only when every byte is on disk, so that a
// failed write leaves the old file as it was. The path is the file's real
// one (save_target), never a symbolic link.
class AtomicFileWriter
{
public:
    enum class Outcome {
        Written,
        Failed,      // nothing changed; `reason` says why
        Unsuitable,  // nothing changed: the replacement could not be made or
                     // could not carry the old file's metadata
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString reason;  // the system's words when Failed
    };

    // `existing`: the metadata of the file to replace, which the new file
    // must carry; null for a file that does not exist yet.
    // Told the share of the bytes written so far, 0 to 1, after each chunk.
    using Progress = std::function<void(double fraction)>;

    static Result write(const QString &path, const QByteArray &bytes, const FileMetadata *existing,
                        const Progress &progress = {});
};
