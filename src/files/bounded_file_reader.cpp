#include "files/bounded_file_reader.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include "files/system_error.h"
#include "files/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Outcome = BoundedFileReader::Outcome;
using Result = BoundedFileReader::Result;

// Big enough for few system calls, small enough for a callback to follow.
constexpr qint64 chunk_size = qint64(1) << 20;
// The first buffer for a file that reports no size.
constexpr qint64 unknown_size_start = qint64(64) << 10;

Result failed(const QString &reason)
{
    Result result;
    result.reason = reason;
    return result;
}

Result outcome(Outcome what, qint64 size = 0)
{
    Result result;
    result.outcome = what;
    result.size = size;
    return result;
}

#ifdef Q_OS_UNIX

Result failed(int error_number)
{
    return failed(system_error::reason(error_number));
}

// Refusals that the file's type and size decide; nullopt for a file to read.
std::optional<Result> refusal(const struct stat &status, qint64 limit)
{
    if (S_ISDIR(status.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(status.st_mode))
        return outcome(Outcome::NotRegular);
    if (status.st_size > limit)
        return outcome(Outcome::TooLarge, status.st_size);
    return std::nullopt;
}

bool same_version(const struct stat &before, const struct stat &after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec
           && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

#endif

}  // namespace

BoundedFileReader::Result BoundedFileReader::read(const QString &path, qint64 limit,
                                                  const ChunkCallback &after_chunk)
{
    Q_ASSERT(limit >= 0 && limit < std::numeric_limits<int>::max() - 1024);
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening: opening a device or a pipe may already do
    // something (a pipe without writer would block here).
    struct stat before {};
    if (::stat(native.constData(), &before) != 0)
        return failed(errno);
    if (auto refused = refusal(before, limit))
        return *refused;
    // O_NONBLOCK: should the path have become a pipe since, the open returns
    // at once, and the check of the opened file below refuses it.
    const UniqueFd fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return failed(errno);
    if (::fstat(fd.get(), &before) != 0)
        return failed(errno);
    if (auto refused = refusal(before, limit))
        return *refused;

    // One byte more than the reported size, so that the end shows without
    // a larger buffer; never room for more than one byte past the limit.
    QByteArray bytes;
    const qint64 expected = before.st_size > 0 ? before.st_size : unknown_size_start;
    bytes.resize(int(std::min(expected + 1, limit + 1)));
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > limit)
                break;
            bytes.resize(int(std::min(total * 2, limit + 1)));
        }
        const qint64 wanted = std::min(chunk_size, qint64(bytes.size()) - total);
        const ssize_t got = ::read(fd.get(), bytes.data() + total, size_t(wanted));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        if (got == 0)
            break;
        total += got;
        if (after_chunk && !after_chunk(total, before.st_size))
            return outcome(Outcome::Cancelled);
    }

    struct stat after {};
    if (::fstat(fd.get(), &after) != 0)
        return failed(errno);
    if (!same_version(before, after))
        return outcome(Outcome::Changed);
    if (total > limit)
        return outcome(Outcome::TooLarge, std::max(qint64(after.st_size), total));
    bytes.truncate(int(total));
    Result result;
    result.outcome = Outcome::Read;
    result.bytes = std::move(bytes);
    return result;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    if (file.isSequential())
        return outcome(Outcome::NotRegular);
    if (file.size() > limit)
        return outcome(Outcome::TooLarge, file.size());
    Result result;
    result.bytes = file.read(std::min(file.size(), limit) + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (result.bytes.size() > limit)
        return outcome(Outcome::TooLarge, result.bytes.size());
    if (after_chunk && !after_chunk(result.bytes.size(), file.size()))
        return outcome(Outcome::Cancelled);
    result.outcome = Outcome::Read;
    return result;
#endif
}
