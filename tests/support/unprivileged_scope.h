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
// this by switching its file-system ids (to `user` and `group`, nobody by
// default); elsewhere only a non-root run has the permission checks, and
// effective() tells whether they apply.
class UnprivilegedScope
{
public:
    static constexpr unsigned nobody = 65534;

    UnprivilegedScope()
        : UnprivilegedScope(nobody, nobody)
    {
    }

    UnprivilegedScope(unsigned user, unsigned group)
    {
#ifdef Q_OS_LINUX
        if (::geteuid() == 0) {
            ::setfsgid(group);
            ::setfsuid(user);
            _switched = true;
            // An invalid id changes nothing and reports the current one.
            _effective = unsigned(::setfsuid(uid_t(-1))) == user && unsigned(::setfsgid(gid_t(-1))) == group;
            return;
        }
#else
        Q_UNUSED(user);
        Q_UNUSED(group);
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

    static bool running_as_root()
    {
#ifdef Q_OS_UNIX
        return ::geteuid() == 0;
#else
        return false;
#endif
    }

private:
    bool _switched = false;
    bool _effective = false;
};
