/*
 * Saves bytes by one of two routes, chosen before anything is written. On Unix the path is
 * resolved and the file's kind and write permission are checked, then its metadata is captured.
 * The file is replaced atomically if the metadata can be carried over and a rename can work;
 * otherwise it is written in place. Elsewhere the atomic route is the only one. Messages carry the
 * caller's path, not the resolved one.
 */
#include "files/text_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "files/atomic_file_writer.h"
#include "files/file_messages.h"
#include "files/file_metadata.h"
#include "files/in_place_file_writer.h"
#include "files/rename_replacement.h"
#include "files/save_target.h"
#include "files/system_error.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TextFileWriter::Result failure(const QString &reason, const QString &path)
{
    return {false, system_error::describe(reason, path)};
}

TextFileWriter::Result from(const AtomicFileWriter::Result &result, const QString &path)
{
    if (result.outcome == AtomicFileWriter::Outcome::Written)
        return {true, QString()};
    return failure(result.reason, path);
}

}  // namespace

TextFileWriter::Result TextFileWriter::write(const QString &path, const QString &text)
{
    return write_bytes(path, encode(text), {});
}

TextFileWriter::Result TextFileWriter::write_bytes(const QString &path, const QByteArray &bytes,
                                                   const Progress &progress)
{
#ifdef Q_OS_UNIX
    // The file the system reaches through any links is the one replaced,
    // and the one whose status counts; messages name the path as given.
    const std::optional<QString> resolved = save_target::resolve(path);
    if (!resolved)
        return failure(system_error::reason(errno), path);
    // Refers into `resolved`, which therefore has to outlive it.
    const QString &target = *resolved;
    const QByteArray native = QFile::encodeName(target);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        // Not there yet: a new file has nothing to keep.
        if (errno != ENOENT)
            return failure(system_error::reason(errno), path);
        // The null pointer stands for no metadata to apply.
        return from(AtomicFileWriter::write(target, bytes, nullptr, progress), path);
    }
    if (S_ISDIR(status.st_mode))
        return failure(system_error::reason(EISDIR), path);
    if (!S_ISREG(status.st_mode))
        return {false, file_messages::not_regular_to_save(path)};
    // Replacing a file needs only its folder's permission: ask for the
    // file's own, as writing it in place would.
    if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
        return failure(system_error::reason(errno), path);

    // Nullopt is no error here: it means a replacement could not be given everything, which rules
    // out the atomic route.
    const std::optional<FileMetadata> metadata = FileMetadata::capture(target, status);
    // A file with two hard links, for example, skips this block, since a rename would part the two
    // names.
    if (metadata && !metadata->has_other_names() && rename_replacement::possible(target)) {
        const AtomicFileWriter::Result atomic = AtomicFileWriter::write(target, bytes, &*metadata, progress);
        // Unsuitable alone falls through to the in-place write; any other failure is reported
        // without a second attempt.
        if (atomic.outcome != AtomicFileWriter::Outcome::Unsuitable)
            return from(atomic, path);
    }
    // Takes the path as given and follows its links on opening. `progress` is not passed on, so
    // this route reports none.
    if (const std::optional<QString> error = InPlaceFileWriter::write(path, bytes))
        return {false, *error};
    return {true, QString()};
#else
    const QFileInfo existing(path);
    if (existing.isDir())
        return failure(system_error::reason(EISDIR), path);
    // Something that exists but is neither folder nor file is refused; a missing path passes all
    // three checks and is created.
    if (existing.exists() && !existing.isFile())
        return {false, file_messages::not_regular_to_save(path)};
    if (existing.exists() && !existing.isWritable())
        return failure(system_error::reason(EACCES), path);
    return from(AtomicFileWriter::write(path, bytes, nullptr, progress), path);
#endif
}

QByteArray TextFileWriter::encode(const QString &text)
{
#ifdef Q_OS_WIN
    QString native = text;
    // Done on a copy before encoding: "a\nb" goes out as the four bytes "a\r\nb".
    native.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return native.toUtf8();
#else
    return text.toUtf8();
#endif
}
