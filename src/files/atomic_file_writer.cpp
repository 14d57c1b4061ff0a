#include "files/atomic_file_writer.h"

#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

#include "files/background_call.h"
#include "files/fd_io.h"
#include "files/file_metadata.h"
#include "files/system_error.h"

namespace {

using Outcome = AtomicFileWriter::Outcome;

AtomicFileWriter::Result failure(const QString &reason)
{
    return {Outcome::Failed, reason};
}

// Writes every byte, or returns the system's reason for stopping. Qt
// reports a write that stops partway as a short count without a reason (and
// QSaveFile would then commit the truncated file), so keep writing until the
// system refuses outright and says why.
// In chunks, with progress after each.
std::optional<QString> write_all(QFileDevice &file, const QByteArray &bytes, const AtomicFileWriter::Progress &progress)
{
    constexpr qint64 chunk = qint64(4) << 20;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, std::min(chunk, bytes.size() - done));
        if (written <= 0)
            return file.errorString();
        done += written;
        if (progress)
            progress(double(done) / bytes.size());
    }
    return std::nullopt;
}

// QSaveFile::commit() syncs as well but ignores a failure there, and that is
// where a full disk may show first (space is often allocated only then).
// A large file's sync waits on the disk (0.3 s for 200 MB here): it runs
// beside the event loop, which the progress keeps turning meanwhile.
std::optional<QString> sync_to_disk(QFileDevice &file, const AtomicFileWriter::Progress &progress)
{
#ifdef Q_OS_UNIX
    std::future<int> syncing = start_in_background([fd = file.handle()] { return fd_io::sync(fd); });
    while (progress && syncing.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout)
        progress(1.0);
    if (const int error = syncing.get())
        return system_error::reason(error);
#else
    Q_UNUSED(file);
    Q_UNUSED(progress);
#endif
    return std::nullopt;
}

}  // namespace

AtomicFileWriter::Result AtomicFileWriter::write(const QString &path, const QByteArray &bytes,
                                                 const FileMetadata *existing, const Progress &progress)
{
    // No link on the way: QSaveFile would follow one by the text of its
    // target, not as the system does.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered: a failure shows at the write that meets it, not in a later
    // flush whose failure QSaveFile's commit() would not notice.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A folder that takes no new files may still hold a writable file.
        if (existing)
            return {Outcome::Unsuitable, QString()};
        return failure(file.errorString());
    }
    std::optional<QString> reason = write_all(file, bytes, progress);
    // The metadata after the content: a write by an ordinary user would
    // clear setuid and setgid again.
    if (!reason && existing && !existing->apply_to(file.handle())) {
        file.cancelWriting();
        return {Outcome::Unsuitable, QString()};
    }
    if (!reason)
        reason = sync_to_disk(file, progress);
    if (reason) {
        file.cancelWriting();  // the temporary file goes with `file`
        return failure(*reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return {Outcome::Written, QString()};
}
