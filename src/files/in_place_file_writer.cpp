#include "files/in_place_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "files/fd_io.h"
#include "files/file_backup.h"
#include "files/file_messages.h"
#include "files/system_error.h"
#include "files/unique_fd.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

int replace_content(int fd, const QByteArray &bytes)
{
    if (::ftruncate(fd, 0) != 0)
        return errno;
    if (const int error = fd_io::write_all_at(fd, bytes.constData(), bytes.size(), 0))
        return error;
    return fd_io::sync(fd);
}

#endif

}  // namespace

std::optional<QString> InPlaceFileWriter::write(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    // Read and write: the backup is read from the same open file that is
    // written. O_NONBLOCK: should the path have become a pipe, the open
    // does not wait for a reader, and the check below refuses it.
    const UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return system_error::describe(system_error::reason(errno), path);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return system_error::describe(system_error::reason(errno), path);
    if (!S_ISREG(status.st_mode))
        return file_messages::not_regular_to_save(path);

    int error = 0;
    std::optional<FileBackup> backup = FileBackup::make(fd.get(), QFileInfo(path).canonicalFilePath(), error);
    if (!backup)
        return system_error::describe(system_error::reason(error), path);
    error = replace_content(fd.get(), bytes);
    if (error == 0)
        return std::nullopt;
    const QString reason = system_error::reason(error);
    if (backup->restore_into(fd.get()) != 0) {
        backup->keep();
        return file_messages::backup_kept(reason, path, backup->path());
    }
    return system_error::describe(reason, path);
#else
    Q_UNUSED(bytes);
    return system_error::describe(system_error::reason(ENOSYS), path);
#endif
}
