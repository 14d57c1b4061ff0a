#include "files/file_metadata.h"

#include <QFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

#ifdef Q_OS_LINUX

// Runs a get/list attribute call of the "ask for the size, then fetch"
// kind, again when the value grew in between. `call(buffer, size)` returns
// what the system call returns. Nullopt with errno set on failure.
template <typename Call>
std::optional<QByteArray> fetch(Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray buffer(int(size), Qt::Uninitialized);
        const ssize_t got = call(buffer.data(), size_t(size));
        if (got >= 0) {
            buffer.truncate(int(got));
            return buffer;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    errno = ERANGE;
    return std::nullopt;
}

// The attribute names as the system lists them, each ended by a NUL; a file
// system without attributes has none.
std::optional<QList<QByteArray>> names_of(const std::optional<QByteArray> &list)
{
    if (!list)
        return errno == ENOTSUP ? std::optional<QList<QByteArray>>(QList<QByteArray>()) : std::nullopt;
    QList<QByteArray> names = list->split('\0');
    names.removeAll(QByteArray());
    return names;
}

std::optional<QList<QByteArray>> names_at(const QByteArray &path)
{
    return names_of(fetch([&](char *buffer, size_t size) { return ::listxattr(path.constData(), buffer, size); }));
}

std::optional<QList<QByteArray>> names_on(int fd)
{
    return names_of(fetch([&](char *buffer, size_t size) { return ::flistxattr(fd, buffer, size); }));
}

std::optional<QByteArray> value_on(int fd, const QByteArray &name)
{
    return fetch([&](char *buffer, size_t size) { return ::fgetxattr(fd, name.constData(), buffer, size); });
}

#endif

}  // namespace

std::optional<FileMetadata> FileMetadata::capture(const QString &path, const struct stat &status)
{
    FileMetadata metadata;
#ifdef Q_OS_UNIX
    metadata._mode = status.st_mode & 07777;
    metadata._owner = status.st_uid;
    metadata._group = status.st_gid;
    metadata._links = status.st_nlink;
#endif
#ifdef Q_OS_LINUX
    const QByteArray native = QFile::encodeName(path);
    const std::optional<QList<QByteArray>> names = names_at(native);
    if (!names)
        return std::nullopt;
    for (const QByteArray &name : *names) {
        const std::optional<QByteArray> value = fetch(
            [&](char *buffer, size_t size) { return ::getxattr(native.constData(), name.constData(), buffer, size); });
        if (value)
            metadata._attributes.append({name, *value});
        else if (errno != ENODATA)  // ENODATA: removed since it was listed
            return std::nullopt;
    }
#else
    Q_UNUSED(path);
#endif
    return metadata;
}

bool FileMetadata::apply_to(int fd) const
{
#ifdef Q_OS_UNIX
    if (::fchown(fd, _owner, _group) != 0)
        return false;
#ifdef Q_OS_LINUX
    // The new file may have attributes of its own (a default access control
    // list of its folder, a security label); only the old file's stay.
    const std::optional<QList<QByteArray>> own = names_on(fd);
    if (!own)
        return false;
    for (const QByteArray &name : *own) {
        const bool kept = std::any_of(_attributes.cbegin(), _attributes.cend(),
                                      [&name](const Attribute &attribute) { return attribute.name == name; });
        if (!kept && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const Attribute &attribute : _attributes) {
        // Set only where it differs: a label the file has already need not
        // be asked for (which might be refused).
        if (value_on(fd, attribute.name) == attribute.value)
            continue;
        if (::fsetxattr(fd, attribute.name.constData(), attribute.value.constData(), size_t(attribute.value.size()),
                        0) != 0)
            return false;
    }
#endif
    if (::fchmod(fd, _mode) != 0)
        return false;
    // Some refusals are silent: without membership of the group, fchmod
    // drops setgid and reports success.
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == _mode && now.st_uid == _owner
           && now.st_gid == _group;
#else
    Q_UNUSED(fd);
    return true;
#endif
}
