#pragma once

#include <QString>
#include <optional>

#include "files/unique_fd.h"

// A complete, synced copy of a file's content, made before the file is
// written in place and put back if that write fails. It lies beside the
// file, or in the temporary folder where the file's folder takes no new
// files or lets none be removed, and is removed when the object goes
// unless keep() was called.
class FileBackup
{
public:
    // Copies the content of the file open as `source`, whose resolved path
    // is `file_path`. Nullopt, with `error_number` set, when no complete
    // copy could be made (and none is left behind).
    static std::optional<FileBackup> make(int source, const QString &file_path, int &error_number);

    ~FileBackup();
    FileBackup(FileBackup &&other) noexcept;
    FileBackup &operator=(FileBackup &&) = delete;
    FileBackup(const FileBackup &) = delete;
    FileBackup &operator=(const FileBackup &) = delete;

    // Makes the file open as `target` hold the copied content again, on
    // disk; 0 or the errno value that stopped it.
    int restore_into(int target) const;

    // Leaves the copy where it is: it holds the only old content left.
    void keep() { _kept = true; }
    const QString &path() const { return _path; }

private:
    FileBackup(UniqueFd fd, const QString &path);

    UniqueFd _fd;
    QString _path;
    bool _kept = false;
};
