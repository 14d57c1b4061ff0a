#pragma once

// Owns a file descriptor and closes it when it goes, so that no early
// return can leak one.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : _fd(fd)
    {
    }
    ~UniqueFd();

    UniqueFd(UniqueFd &&other) noexcept;
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }

private:
    void reset();

    int _fd = -1;
};
