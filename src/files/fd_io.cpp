/*
 * Moves bytes between descriptors in loops that retry after EINTR and carry on after short
 * transfers. copy_content passes each chunk it reads to write_all_at at the same offset; it does
 * not sync, so a caller that needs the copy on disk calls sync afterwards.
 */
#include "files/fd_io.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace fd_io {

int write_all_at(int fd, const char *data, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no reason: as good as a device that is full.
        if (written == 0)
            return ENOSPC;
        done += written;
    }
    return 0;
}

int copy_content(int from, int to)
{
    constexpr size_t chunk = 1 << 20;
    std::vector<char> buffer(chunk);
    qint64 offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), chunk, off_t(offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        if (const int error = write_all_at(to, buffer.data(), got, offset))
            return error;
        offset += got;
    }
    // Cuts off what `to` held beyond the copied length: 3 bytes copied over 10 leave 3, and an
    // empty source leaves none.
    return ::ftruncate(to, off_t(offset)) == 0 ? 0 : errno;
}

int sync(int fd)
{
#ifdef Q_OS_LINUX
    return ::fdatasync(fd) == 0 ? 0 : errno;
#else
    return ::fsync(fd) == 0 ? 0 : errno;
#endif
}

}  // namespace fd_io
#endif
