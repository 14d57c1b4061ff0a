#include "files/text_file_writer.h"

#include "files/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

TextFileWriter::Result failure(const QString &reason, const QString &path)
{
    return {false, system_error::describe(reason, path)};
}

// Writes every byte, or returns the system's reason for stopping. Qt
// reports a write that stops partway as a short count without a reason (and
// QSaveFile would then commit the truncated file), so keep writing until the
// system refuses outright and says why.
std::optional<QString> write_all(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    return std::nullopt;
}

// QSaveFile::commit() syncs as well but ignores a failure there, and that is
// where a full disk may show first (space is often allocated only then).
std::optional<QString> sync_to_disk(QFileDevice &file)
{
#if defined(Q_OS_LINUX)
    if (::fdatasync(file.handle()) != 0)
        return system_error::reason(errno);
#elif defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0)
        return system_error::reason(errno);
#else
    Q_UNUSED(file);
#endif
    return std::nullopt;
}

// Devices and pipes cannot be replaced by a renamed file (that would destroy
// the node), so they are written in place; they hold no content to lose.
TextFileWriter::Result write_in_place(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString(), path);
    if (const auto reason = write_all(file, bytes))
        return failure(*reason, path);
    file.close();
    return {true, QString()};
}

void keep_owner(QSaveFile &file, const QFileInfo &existing)
{
#ifdef Q_OS_UNIX
    // Only a privileged user can give a file away; for anyone else the new
    // file is theirs anyway, so a refusal here is no error.
    if (::fchown(file.handle(), existing.ownerId(), existing.groupId()) != 0)
        return;
#else
    Q_UNUSED(file);
    Q_UNUSED(existing);
#endif
}

}  // namespace

TextFileWriter::Result TextFileWriter::write(const QString &path, const QString &text)
{
    // QFileInfo follows symbolic links, so these tests see the link's target.
    const QFileInfo existing(path);
    if (existing.isDir())
        return failure(system_error::reason(EISDIR), path);
    const QByteArray bytes = encode(text);
    if (existing.exists() && !existing.isFile())
        return write_in_place(path, bytes);
    // QSaveFile would refuse with a message of its own.
    if (existing.exists() && !existing.isWritable())
        return failure(system_error::reason(EACCES), path);

    // QSaveFile resolves symbolic links itself, writes beside the link's
    // target and copies the existing file's permissions to the new one.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered: a failure shows at the write that meets it, not in a later
    // flush whose failure QSaveFile's commit() would not notice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString(), path);
    if (existing.exists())
        keep_owner(file, existing);
    std::optional<QString> reason = write_all(file, bytes);
    if (!reason)
        reason = sync_to_disk(file);
    if (reason) {
        file.cancelWriting();  // the temporary file goes with `file`
        return failure(*reason, path);
    }
    if (!file.commit())
        return failure(file.errorString(), path);
    return {true, QString()};
}

QByteArray TextFileWriter::encode(const QString &text)
{
#ifdef Q_OS_WIN
    QString native = text;
    native.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return native.toUtf8();
#else
    return text.toUtf8();
#endif
}
