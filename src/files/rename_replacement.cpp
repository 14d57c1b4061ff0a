#include "files/rename_replacement.h"

#include <QFile>
#include <QFileInfo>

#include "files/unique_fd.h"

#ifdef Q_OS_UNIX
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// QSaveFile names its temporary file "<name>.XXXXXX".
constexpr int temporary_suffix_bytes = 7;

bool temporary_name_fits(const QString &path)
{
    return QFile::encodeName(QFileInfo(path).fileName()).size() + temporary_suffix_bytes <= NAME_MAX;
}

#endif

#ifdef Q_OS_LINUX

// Kernels and libraries that do not know the attribute say no.
bool is_mount_root(const QString &path)
{
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx status {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_NO_AUTOMOUNT, STATX_TYPE, &status) != 0)
        return false;
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
#else
    Q_UNUSED(path);
    return false;
#endif
}

#endif

}  // namespace

namespace rename_replacement {

bool possible(const QString &path)
{
#ifdef Q_OS_UNIX
    // The temporary file's name would be too long for the folder; Qt
    // reports the failed link as an unknown error.
    if (!temporary_name_fits(path))
        return false;
#endif
#ifdef Q_OS_LINUX
    // The rename would take the temporary file's name out of the folder,
    // which such a folder refuses (EPERM); nor could the file be removed.
    if (folder_keeps_every_entry(QFileInfo(path).absolutePath()))
        return false;
    // A file mounted on its own, as containers mount /etc/hosts, cannot be
    // renamed over (EBUSY).
    if (is_mount_root(path))
        return false;
#else
    Q_UNUSED(path);
#endif
    return true;
}

bool folder_keeps_every_entry(const QString &folder)
{
#ifdef Q_OS_LINUX
    const UniqueFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    // The kernel reads and writes an int, whatever the request's type says.
    // File systems without these flags (tmpfs, many network ones) refuse
    // the request: nothing known then.
    int flags = 0;
    if (::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0)
        return false;
    return flags & (FS_APPEND_FL | FS_IMMUTABLE_FL);
#else
    Q_UNUSED(folder);
    return false;
#endif
}

}  // namespace rename_replacement
