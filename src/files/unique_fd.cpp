#include "files/unique_fd.h"

#include <QtGlobal>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

UniqueFd::~UniqueFd()
{
    reset();
}

UniqueFd::UniqueFd(UniqueFd &&other) noexcept
    : _fd(std::exchange(other._fd, -1))
{
}

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    if (this != &other) {
        reset();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

void UniqueFd::reset()
{
#ifdef Q_OS_UNIX
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    if (_fd >= 0)
        ::close(_fd);
#endif
    _fd = -1;
}
