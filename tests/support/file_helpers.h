#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "text/dialogs.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// Small helpers for the files the tests read and write.
namespace test_files {

inline QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A file's text read as UTF-8; empty where the file cannot be read.
inline QString read_text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

inline bool put_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What the platform writes for a text whose line breaks are LF.
inline QByteArray native(QByteArray bytes)
{
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

// "Python|*.py ;; All files|*": the filters of a file dialog in one line.
inline QString filter_text(const QList<Dialogs::FileFilter> &filters)
{
    QStringList texts;
    for (const auto &filter : filters)
        texts << filter.description + QLatin1Char('|') + filter.patterns.join(QLatin1Char(' '));
    return texts.join(QStringLiteral(" ;; "));
}

// A character device on which every write fails for want of space:
// /dev/full, or for a root run a stand-in of it made in `dir`, so that a
// writer that renamed over its target could not replace the system's node.
// Empty where there is none.
inline QString full_device(const QString &dir)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0)
        return QStringLiteral("/dev/full");
    const QString path = dir + QStringLiteral("/full");
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        return QString();
    return path;
#else
    Q_UNUSED(dir);
    return QString();
#endif
}

inline bool is_character_device(const QString &path)
{
#ifdef Q_OS_LINUX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A file of `size` bytes that takes no space on disk (a hole throughout).
inline bool make_sparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

inline bool make_fifo(const QString &path)
{
#ifdef Q_OS_LINUX
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A Unix domain socket bound at `path`; the node stays when the socket goes.
inline bool make_socket(const QString &path)
{
#ifdef Q_OS_LINUX
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    if (size_t(native.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    qstrcpy(address.sun_path, native.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
#else
    Q_UNUSED(path);
    return false;
#endif
}

enum class SpecialFile { Fifo, Socket, LinkToFifo };

// Makes a special file named after its kind in `dir` and returns its path
// (empty on failure). The FIFO, also the one the link points to, is always
// `dir`/pipe.txt.
inline QString make_special_file(SpecialFile kind, const QString &dir)
{
    const QString fifo = dir + QStringLiteral("/pipe.txt");
    switch (kind) {
    case SpecialFile::Fifo:
        return make_fifo(fifo) ? fifo : QString();
    case SpecialFile::Socket: {
        const QString path = dir + QStringLiteral("/socket.txt");
        return make_socket(path) ? path : QString();
    }
    case SpecialFile::LinkToFifo: {
        const QString path = dir + QStringLiteral("/link.txt");
        return make_fifo(fifo) && QFile::link(fifo, path) ? path : QString();
    }
    }
    return QString();
}

// While it lives, a FIFO at `path` gets a reader and writer every other
// period of two seconds, so that code which wrongly waits on the FIFO's
// other end goes on (and its test fails on what it returns) instead of
// hanging the test run: a blocked open returns, a small write lands in the
// pipe, and a blocked read ends when the other end closes again.
class FifoUnblocker
{
public:
    explicit FifoUnblocker(const QString &path)
        : _path(QFile::encodeName(path))
        , _thread([this] { run(); })
    {
    }
    ~FifoUnblocker()
    {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _done = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    FifoUnblocker(const FifoUnblocker &) = delete;
    FifoUnblocker &operator=(const FifoUnblocker &) = delete;

private:
    void run()
    {
#ifdef Q_OS_LINUX
        int fd = -1;
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_wake.wait_for(lock, std::chrono::seconds(2), [this] { return _done; })) {
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            } else {
                // Read-write: one open that releases a blocked reader and
                // a blocked writer alike.
                fd = ::open(_path.constData(), O_RDWR | O_NONBLOCK);
            }
        }
        if (fd >= 0)
            ::close(fd);
#endif
    }

    const QByteArray _path;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _done = false;
    std::thread _thread;
};

}  // namespace test_files
