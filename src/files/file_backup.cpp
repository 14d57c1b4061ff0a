#include "files/file_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "files/fd_io.h"
#include "files/rename_replacement.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// A new file, only for its owner, from a mkstemp template; the path it got
// replaces the template.
UniqueFd create_unique(QByteArray &path_template)
{
    return UniqueFd(::mkostemp(path_template.data(), O_CLOEXEC));
}

// So that the backup's name is on disk too, not only its content. A file
// system that cannot sync a folder still has the data synced.
void sync_folder(const QString &folder)
{
    const UniqueFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

#endif

}  // namespace

FileBackup::FileBackup(UniqueFd fd, const QString &path)
    : _fd(std::move(fd))
    , _path(path)
{
}

FileBackup::FileBackup(FileBackup &&other) noexcept
    : _fd(std::move(other._fd))
    , _path(std::exchange(other._path, QString()))
    , _kept(other._kept)
{
}

FileBackup::~FileBackup()
{
#ifdef Q_OS_UNIX
    if (!_kept && !_path.isEmpty())
        ::unlink(QFile::encodeName(_path).constData());
#endif
}

std::optional<FileBackup> FileBackup::make(int source, const QString &file_path, int &error_number)
{
#ifdef Q_OS_UNIX
    const QFileInfo file(file_path);
    // Part of the name is enough to recognise it, and keeps the backup's
    // name within the system's limit.
    const QString name = QStringLiteral(".%1.backup-XXXXXX").arg(file.fileName().left(50));
    QString folder = file.absolutePath();
    // A folder that lets nothing be removed would keep the backup too.
    if (rename_replacement::folder_keeps_every_entry(folder))
        folder = QDir::tempPath();
    QByteArray path_template = QFile::encodeName(QDir(folder).filePath(name));
    UniqueFd fd = create_unique(path_template);
    if (!fd.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        folder = QDir::tempPath();
        path_template = QFile::encodeName(QDir(folder).filePath(name));
        fd = create_unique(path_template);
    }
    if (!fd.valid()) {
        error_number = errno;
        return std::nullopt;
    }
    // From here on the object removes the copy if it cannot be completed.
    FileBackup backup(std::move(fd), QFile::decodeName(path_template));
    error_number = fd_io::copy_content(source, backup._fd.get());
    if (error_number == 0)
        error_number = fd_io::sync(backup._fd.get());
    if (error_number != 0)
        return std::nullopt;
    sync_folder(folder);
    return std::optional<FileBackup>(std::move(backup));
#else
    Q_UNUSED(source);
    Q_UNUSED(file_path);
    error_number = ENOSYS;
    return std::nullopt;
#endif
}

int FileBackup::restore_into(int target) const
{
#ifdef Q_OS_UNIX
    const int error = fd_io::copy_content(_fd.get(), target);
    return error != 0 ? error : fd_io::sync(target);
#else
    Q_UNUSED(target);
    return ENOSYS;
#endif
}
