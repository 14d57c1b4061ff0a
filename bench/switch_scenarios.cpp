/*
 * Times the opening of a large Python file and the commands that restyle a whole document, each to
 * the end of its repaint. Opens get a fresh session per run, while the switches share one session
 * per cursor position and are run back and forth in pairs. Each pair returns the editor to the
 * state it had after the pair before, so repeated runs measure the same work.
 */
#include "switch_scenarios.h"

#include <QString>
#include <QVector>
#include <cstdio>
#include <functional>

#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "editor_session.h"
#include "figures.h"
#include "statistics.h"
#include "stopwatch.h"

namespace switch_scenarios {
namespace {

// Runs `there` and `back` alternately, each `runs` times, every call timed
// with its repaint after the previous one's idle work is done. The median
// of the slower direction.
double alternate(EditorSession &session, int runs, const std::function<void()> &there,
                 const std::function<void()> &back)
{
    QVector<double> there_times, back_times;
    for (int run = 0; run < runs; ++run) {
        // The pairs hold pointers, so the callables are not copied and each time is appended to
        // the vector of its own direction.
        for (auto [action, times] : {std::pair{&there, &there_times}, std::pair{&back, &back_times}}) {
            // Must come before the stopwatch starts, or the idle work of the opposite switch would
            // be counted in this one.
            session.settle();
            Stopwatch watch;
            (*action)();
            session.repaint();
            *times << watch.elapsed_ms();
        }
    }
    // With medians of 40 ms one way and 55 ms the other, the result is 55, so a slow direction is
    // not averaged away.
    return std::max(statistics::median(there_times), statistics::median(back_times));
}

}  // namespace

void run_open(const Corpus &corpus, const BenchOptions &options)
{
    const CorpusFile &file = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    QVector<double> times;
    for (int run = 0; run < options.heavy_runs; ++run) {
        // Built before the stopwatch, so creating the editor is not part of the open time.
        EditorSession session(options.route);
        Stopwatch watch;
        session.open(file.path, file.mode);
        session.repaint();
        times << watch.elapsed_ms();
        // Checked after the time is taken. An uncoloured screen only prints a warning, and its
        // time still enters the median.
        if (!session.last_visible_line_formatted())
            std::fprintf(stderr, "warning: the first screen of %s was not coloured\n", qPrintable(file.name));
    }
    print_figure(QStringLiteral("open_ms_5mb"), statistics::median(times));
}

void run_switches(const Corpus &corpus, const BenchOptions &options)
{
    const CorpusFile &file = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    // In the middle of the file (the figures), and at its top, where no line
    // lies above the screen: the difference is the cost of those lines.
    for (const bool at_top : {false, true}) {
        EditorSession session(options.route);
        session.open(file.path, file.mode);
        session.put_cursor(at_top ? 0 : session.line_count() / 2, false);
        TextEditor &editor = session.editor();
        const int runs = options.light_runs;
        const QString suffix = at_top ? QStringLiteral("_top") : QString();

        print_figure(QStringLiteral("theme_switch_ms_145k") + suffix,
                     alternate(session, runs, [&editor] { editor.set_light_theme(); },
                               [&editor] { editor.set_dark_theme(); }));
        // The second direction ends in Python mode, so the toggles below run on Python text again.
        print_figure(QStringLiteral("language_switch_ms_145k") + suffix,
                     alternate(session, runs, [&editor] { editor.change_language(QStringLiteral("text")); },
                               [&editor] { editor.change_language(QStringLiteral("python")); }));
        // One toggle serves as both directions: the first call flips the marks and the second
        // flips them back, leaving the setting unchanged for the next figure.
        const auto toggle_zenkaku = [&editor] { editor.toggle_zenkaku_highlight(); };
        print_figure(QStringLiteral("zenkaku_toggle_ms_145k") + suffix,
                     alternate(session, runs, toggle_zenkaku, toggle_zenkaku));
        const auto toggle_whitespace = [&editor] { editor.toggle_whitespace(); };
        print_figure(QStringLiteral("whitespace_toggle_ms_145k") + suffix,
                     alternate(session, runs, toggle_whitespace, toggle_whitespace));
    }
}

}  // namespace switch_scenarios
