/*
 * Measures peak memory by starting this same program again as a child, once per run. The parent
 * passes the path and mode as arguments; the child loads the file, settles and prints one number
 * on stdout, which the parent parses. Notes and warnings go to stderr, to keep that number alone
 * on stdout. The peak is a high-water mark that does not fall, hence a fresh process for each
 * value.
 */
#include "peak_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QVector>
#include <cstdio>
#include <sys/resource.h>

#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "editor_session.h"
#include "figures.h"
#include "highlight/buffer_highlighter.h"
#include "statistics.h"

namespace peak_memory {
namespace {

const QString kNoFile = QStringLiteral("-");

// VmHWM of /proc/self/status, else the rusage maximum; in MB.
double peak_resident_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // The multiline option lets ^ match at the start of the VmHWM line, which is not the
        // first. Its value is in kB: 204800 gives 200 MB.
        const QRegularExpression hwm(QStringLiteral("^VmHWM:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = hwm.match(QString::fromLatin1(status.readAll()));
        if (match.hasMatch())
            return match.captured(1).toDouble() / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One child run; a negative value when it failed.
double measure_once(const QString &path, const QString &mode, const BenchOptions &options)
{
    QStringList arguments{QStringLiteral("--peak-memory-of"), path, QStringLiteral("--mode"), mode};
    if (options.route == OpenRoute::SetPlainText)
        arguments << QStringLiteral("--set-plain-text");
    QProcess child;
    // Shows the child's notes on this program's stderr and leaves stdout for the parser.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits at most ten minutes. A child that cannot start, runs too long, crashes or exits with a
    // nonzero status counts as failed.
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "warning: the memory child failed on %s\n", qPrintable(path));
        return -1.0;
    }
    bool ok = false;
    const double mb = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? mb : -1.0;
}

}  // namespace

double median_peak_mb(const QString &path, const QString &mode, const BenchOptions &options)
{
    QVector<double> values;
    for (int run = 0; run < options.memory_runs; ++run) {
        const double mb = measure_once(path, mode, options);
        // Failed runs are dropped, not averaged in: 210, -1 and 214 give 212.
        if (mb >= 0)
            values << mb;
    }
    return values.isEmpty() ? -1.0 : statistics::median(values);
}

void run(const CorpusFile &file, const BenchOptions &options)
{
    print_figure(QStringLiteral("peak_rss_mb_5mb"), median_peak_mb(file.path, file.mode, options));
    print_figure(QStringLiteral("peak_rss_mb_empty"), median_peak_mb(kNoFile, file.mode, options));
}

int run_child(const BenchOptions &options)
{
    EditorSession session(options.route);
    if (options.peak_memory_path != kNoFile) {
        // Opened, then left until the background lexing is done, as a user
        // would see it.
        session.open(options.peak_memory_path, options.peak_memory_mode);
        session.repaint();
        std::fprintf(stderr, "note: peak %.0f MB once opened, before the idle lexing\n", peak_resident_mb());
    }
    // Must come before the final reading, so that the peak includes the idle lexing.
    session.settle();
    std::printf("%.2f\n", peak_resident_mb());
    return 0;
}

}  // namespace peak_memory
