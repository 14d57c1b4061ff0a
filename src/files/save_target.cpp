#include "files/save_target.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// realpath's answer, or nullopt with its errno.
std::optional<QByteArray> real_path(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    const QByteArray result(resolved);
    std::free(resolved);
    return result;
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

// The text of the link at `path`, or nullopt with errno.
std::optional<QByteArray> link_text(const QByteArray &path)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
    if (length < 0)
        return std::nullopt;
    if (length >= buffer.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    buffer.truncate(int(length));
    return buffer;
}

// The real path in the system's bytes, or nullopt with errno.
std::optional<QByteArray> resolved_bytes(QByteArray current)
{
    // The system's own limit on links followed in one lookup.
    for (int links = 0; links <= 40; ++links) {
        if (std::optional<QByteArray> existing = real_path(current))
            return existing;
        if (errno != ENOENT)
            return std::nullopt;
        // No file there (yet): its folder must exist, and the name may be a
        // link to a file still to be made.
        const int slash = current.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray name = current.mid(slash + 1);
        const std::optional<QByteArray> real_folder = real_path(folder);
        if (!real_folder)
            return std::nullopt;
        const QByteArray in_folder = joined(*real_folder, name);
        struct stat status {};
        if (::lstat(in_folder.constData(), &status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return in_folder;
        }
        if (!S_ISLNK(status.st_mode))
            return in_folder;  // made meanwhile
        const std::optional<QByteArray> target = link_text(in_folder);
        if (!target)
            return std::nullopt;
        current = target->startsWith('/') ? *target : joined(*real_folder, *target);
    }
    errno = ELOOP;
    return std::nullopt;
}

#endif

}  // namespace

namespace save_target {

std::optional<QString> resolve(const QString &path)
{
#ifdef Q_OS_UNIX
    const std::optional<QByteArray> found = resolved_bytes(QFile::encodeName(path));
    if (!found)
        return std::nullopt;
    // A real path that Qt cannot name (bytes not in the system's encoding):
    // the path as given, which reaches the same file.
    const QString named = QFile::decodeName(*found);
    return QFile::encodeName(named) == *found ? named : path;
#else
    return path;
#endif
}

}  // namespace save_target
