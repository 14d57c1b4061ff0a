#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes new content into an existing regular file itself rather than
// replacing it, so that everything else about the file stays: its other
// hard links, owner, group, mode and attributes. Used where a replacement
// could not keep all of that, or could not be made. Safely: a synced backup
// of the old content comes first, and is put back if the write fails.
class InPlaceFileWriter
{
public:
    // Nullopt when every byte is on disk; otherwise the message for the
    // user, the old content being back in the file (or, if even that
    // failed, the message says where the backup is).
    static std::optional<QString> write(const QString &path, const QByteArray &bytes);
};
