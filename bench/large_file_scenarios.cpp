/*
 * Writes a 200 MB file to a temporary folder, then times opening, narrowing and saving it in one
 * editor session. The steps build on each other: the narrowing edits the opened document, and the
 * save then has that edit to write. The session ends before child processes open the file to
 * measure their peak memory, and the folder lives until they are done. If the file cannot be
 * written, a warning replaces all the figures.
 */
#include "large_file_scenarios.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <unistd.h>

#include "app/text_editor.h"
#include "bench_options.h"
#include "editor_session.h"
#include "event_loop_gaps.h"
#include "figures.h"
#include "peak_memory.h"
#include "stopwatch.h"
#include "view/text_area.h"

namespace large_file_scenarios {
namespace {

constexpr qint64 kFileBytes = qint64(200) * 1000 * 1000;

// Lines of Python-like ASCII, about 60 bytes each, written in 1 MB blocks.
bool write_large_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    qint64 written = 0;
    int line = 0;
    while (written < kFileBytes) {
        block.clear();
        // Both limits are tested before a line is added, so a block ends on a whole line and may
        // pass its limit by less than one line. At 57 bytes a line, the file stops after 3,508,772
        // lines, at 200,000,004 bytes.
        while (block.size() < (1 << 20) && written + block.size() < kFileBytes) {
            block += "    value_" + QByteArray::number(line % 10000000).rightJustified(7, '0')
                     + " = compute(alpha, beta) + 12345  # note\n";
            ++line;
        }
        if (file.write(block) != block.size())
            return false;
        written += block.size();
    }
    // QFile buffers its writes, so a full disk may show only here.
    return file.flush();
}

// The process's resident memory now, in MB.
double resident_mb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages: 1000 pages of 4096 bytes give about 3.9 MB.
    // A short or unreadable file gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// A line wider than the view goes in at the top; then one Backspace at its
// end narrows it, and the view becomes narrower. Either used to have every
// line of the document measured, each given a layout object.
void narrow_the_widest_line_and_the_view(EditorSession &session)
{
    TextArea &text = *session.editor().text;
    QTextCursor top(text.document());
    top.insertText(QStringLiteral("# ") + QString(400, QLatin1Char('x')) + QLatin1Char('\n'));
    // insertText leaves the cursor after the line break, at the start of the next line. One step
    // back puts it at the end of the 402-character line, where Backspace removes an x and not the
    // break.
    top.movePosition(QTextCursor::PreviousCharacter);
    text.setTextCursor(top);
    session.repaint();
    // Read after the repaint, so that the memory taken by inserting and showing the wide line is
    // not counted as the narrowing's.
    const double resident_before = resident_mb();
    print_figure(QStringLiteral("narrow_widest_line_ms_200mb"), session.timed_key(Qt::Key_Backspace, QString()));
    Stopwatch narrowing;
    text.resize(text.width() - 300, text.height());
    session.repaint();
    print_figure(QStringLiteral("narrow_view_ms_200mb"), narrowing.elapsed_ms());
    print_figure(QStringLiteral("narrowing_memory_mb_200mb"), resident_mb() - resident_before);
}

}  // namespace

void run(const BenchOptions &options)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.py"));
    if (!folder.isValid() || !write_large_file(path)) {
        std::fprintf(stderr, "warning: cannot write the 200 MB file; its figures are left out\n");
        return;
    }
    const QString mode = QStringLiteral("python");
    {
        EditorSession session(OpenRoute::OpenFile);
        Stopwatch open_watch;
        double longest_stall = 0;
        {
            EventLoopGaps gaps;
            session.open(path, mode);
            session.repaint();
            // Read while the gap watcher still lives, and before the checks and printing below,
            // which are no part of the open.
            longest_stall = gaps.longest_ms();
        }
        const double open_ms = open_watch.elapsed_ms();
        if (session.line_count() < 1000)
            std::fprintf(stderr, "warning: the 200 MB file was not opened\n");
        print_figure(QStringLiteral("open_ms_200mb"), open_ms);
        print_figure(QStringLiteral("max_stall_ms_open_200mb"), longest_stall);

        // Also the edit that the save writes.
        narrow_the_widest_line_and_the_view(session);
        TextEditor &editor = session.editor();
        Stopwatch save_watch;
        double longest_save_stall = 0;
        {
            EventLoopGaps gaps;
            editor.save_file();
            longest_save_stall = gaps.longest_ms();
        }
        print_figure(QStringLiteral("save_ms_200mb"), save_watch.elapsed_ms());
        print_figure(QStringLiteral("max_stall_ms_save_200mb"), longest_save_stall);
        if (editor.text->document()->isModified())
            std::fprintf(stderr, "warning: the 200 MB file was not saved\n");
    }
    print_figure(QStringLiteral("peak_rss_mb_200mb"), peak_memory::median_peak_mb(path, mode, options));
}

}  // namespace large_file_scenarios
