#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "text/dialogs.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

}  // namespace test_files
