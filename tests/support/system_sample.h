#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// A file or folder of the system that a test reads because only real
// sources show the fault (the Python library, the C and C++ headers). A part
// of the pattern with a wildcard stands for the versions installed
// ("/usr/lib/python3.*/typing.py", "/usr/include/c++/[0-9]*/optional"): the
// newest one under which the rest of the path exists is taken.
class SystemSample
{
public:
    explicit SystemSample(const QString &pattern);

    bool found() const { return !_path.isEmpty(); }
    // Empty where the system has no such file.
    QString path() const { return _path; }
    // Why the test cannot run, naming what is missing.
    QByteArray missing() const;

private:
    QString _pattern;
    QString _path;
};

// Skips the running test (or row) where the system lacks `sample`.
#define SKIP_UNLESS_PRESENT(sample)                            \
    do {                                                       \
        if (!(sample).found())                                 \
            QSKIP((sample).missing().constData());             \
    } while (false)
