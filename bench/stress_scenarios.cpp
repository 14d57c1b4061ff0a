/*
 * Opens oversized and deeply nested inputs in fresh editor sessions and prints how long opens,
 * keystrokes and event loop stalls take, plus peak memory. Samples from the repeated runs collect
 * in vectors, and the printed timing figures are their medians. The sessions are asked to settle
 * before idle work could leak into a timed step, so the order of settle, measure and repaint
 * decides what a figure contains.
 */
#include "stress_scenarios.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>
#include <cstdio>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "bench_options.h"
#include "editor_session.h"
#include "event_loop_gaps.h"
#include "figures.h"
#include "peak_memory.h"
#include "statistics.h"
#include "stopwatch.h"
#include "stress_files.h"

namespace stress_scenarios {
namespace {

const QString kScriptMode = QStringLiteral("javascript");

// The time to open the file, to the end of the first paint.
double timed_open(EditorSession &session, const QString &path)
{
    Stopwatch watch;
    session.open(path, kScriptMode);
    session.repaint();
    return watch.elapsed_ms();
}

// Puts the cursor in the middle of the document's only line, in view.
void put_cursor_mid_line(EditorSession &session)
{
    TextArea *text = session.editor().text;
    QTextCursor cursor(text->document());
    // The block's length counts its closing separator too, so a line of 10 characters has length
    // 11 and the cursor lands at 5. An empty line has length 1, which gives position 0.
    cursor.setPosition(text->document()->firstBlock().length() / 2);
    text->setTextCursor(cursor);
    text->ensureCursorVisible();
}

}  // namespace

void run(const StressFiles &files, const BenchOptions &options)
{
    QVector<double> opens;
    QVector<double> keys;
    for (int run = 0; run < options.stress_runs; ++run) {
        // A new session for each run keeps one run's document and typed characters out of the
        // next.
        EditorSession session(options.route);
        opens << timed_open(session, files.minified());
        put_cursor_mid_line(session);
        session.settle();
        for (int key = 0; key < options.stress_keystrokes; ++key) {
            // Settling outside the timed call keeps idle work left by the previous key out of this
            // key's time.
            session.settle();
            keys << session.timed_key(Qt::Key_X, QStringLiteral("x"));
        }
    }
    print_figure(QStringLiteral("open_ms_minified_10mb"), statistics::median(opens));
    // Keys from all the runs are pooled: 3 runs of 20 keystrokes give one median over 60 values,
    // not a median of medians.
    print_figure(QStringLiteral("keystroke_ms_minified_10mb"), statistics::median(keys));
    std::fprintf(stderr, "note: keys in the minified line: p95 %.1f ms, max %.1f ms\n",
                 statistics::percentile(keys, 95.0), statistics::maximum(keys));

    // The longest stall of the event loop while the idle lexing goes
    // through long lines, and during the open of a million empty lines.
    QVector<double> idle_stalls;
    QVector<double> open_stalls;
    for (int run = 0; run < options.stress_runs; ++run) {
        {
            EditorSession session(options.route);
            session.open(files.long_lines(), kScriptMode);
            session.repaint();
            // The gaps are watched only from here, after the open and first paint, so the stall
            // reported belongs to the idle work that settle() waits for. The enclosing block ends
            // this session before the next one is built.
            EventLoopGaps gaps;
            session.settle();
            idle_stalls << gaps.longest_ms();
        }
        EditorSession session(options.route);
        // Here the watch starts before the open, so that the open itself counts as a stall.
        EventLoopGaps gaps;
        session.open(files.empty_lines(), QStringLiteral("text"));
        session.repaint();
        open_stalls << gaps.longest_ms();
    }
    print_figure(QStringLiteral("max_stall_ms_idle_long_lines"), statistics::median(idle_stalls));
    print_figure(QStringLiteral("max_stall_ms_open_1m_empty_lines"), statistics::median(open_stalls));

    print_figure(QStringLiteral("peak_rss_mb_nested_parens_1m"),
                 peak_memory::median_peak_mb(files.nested_parens(), QStringLiteral("python"), options));
}

}  // namespace stress_scenarios
