#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#endif

// While it lives, file access from this thread is checked as an ordinary
// user, so that permission bits refuse access even when the tests run as
// root (where they would not stop anything). On Linux a root process does
// this by switching its file-system ids; elsewhere only a non-root run has
// the permission checks, and effective() tells whether they apply.
class UnprivilegedScope
{
public:
    UnprivilegedScope()
    {
#ifdef Q_OS_LINUX
        if (::geteuid() == 0) {
            ::setfsgid(nobody);
            ::setfsuid(nobody);
            _switched = true;
            // An invalid id changes nothing and reports the current one.
            _effective = ::setfsuid(uid_t(-1)) == nobody;
            return;
        }
#endif
        _effective = !running_as_root();
    }

    ~UnprivilegedScope()
    {
#ifdef Q_OS_LINUX
        if (_switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
#endif
    }

    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

    bool effective() const { return _effective; }

private:
    static bool running_as_root()
    {
#ifdef Q_OS_UNIX
        return ::geteuid() == 0;
#else
        return false;
#endif
    }

#ifdef Q_OS_LINUX
    static constexpr unsigned nobody = 65534;
#endif
    bool _switched = false;
    bool _effective = false;
};
