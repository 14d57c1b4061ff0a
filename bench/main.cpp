// hekiken-bench: drives a real TextEditor on a shown main window (offscreen
// unless a platform is set) on the system's Python, C and C++ sources, and
// on made-up files for the inputs that once broke it (a huge one-line
// script, a million nesting levels), and prints one figure per line as
// "name value", each the median of repeated runs. Notes and the corpus go to stderr.

#include <QApplication>
#include <cstdio>

#include "app/allocator_settings.h"
#include "app/qt_japanese_texts.h"
#include "app/text_editor.h"
#include "bench_options.h"
#include "colour_dialog_scenarios.h"
#include "corpus.h"
#include "editing_scenarios.h"
#include "editor_session.h"
#include "keystroke_scenarios.h"
#include "large_file_scenarios.h"
#include "peak_memory.h"
#include "search_scenarios.h"
#include "startup_scenario.h"
#include "stopwatch.h"
#include "stress_files.h"
#include "stress_scenarios.h"
#include "switch_scenarios.h"

namespace {

// open_file when it loads files, else setPlainText (with a note).
OpenRoute choose_route(const CorpusFile &probe, OpenRoute wanted)
{
    if (wanted == OpenRoute::SetPlainText)
        return wanted;
    EditorSession session(OpenRoute::OpenFile);
    QString message;
    if (session.try_open_file(probe.path, &message))
        return OpenRoute::OpenFile;
    std::fprintf(stderr, "note: open_file did not load the file (%s); files are loaded with setPlainText\n",
                 qPrintable(message.isEmpty() ? QStringLiteral("no message") : message));
    return OpenRoute::SetPlainText;
}

// The figures mean nothing unless a repaint colours the visible lines.
bool painting_colours(const CorpusFile &probe, OpenRoute route)
{
    EditorSession session(route);
    session.open(probe.path, probe.mode);
    session.repaint();
    return session.last_visible_line_formatted();
}

}  // namespace

int main(int argc, char *argv[])
{
    // As the editor's own entry does.
    allocator_settings::restart_with_huge_pages(argv);
    allocator_settings::return_large_blocks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The editor as the user runs it, Qt's texts included.
    qt_japanese_texts::install(app);

    std::optional<BenchOptions> parsed = BenchOptions::parse(QApplication::arguments());
    if (!parsed)
        return 2;
    BenchOptions options = *parsed;
    if (!options.peak_memory_path.isEmpty())
        return peak_memory::run_child(options);

    Stopwatch total;
    Corpus corpus;
    if (!corpus.build())
        return 1;
    if (!options.write_corpus_dir.isEmpty())
        return corpus.copy_to(options.write_corpus_dir) ? 0 : 1;
    const CorpusFile &probe = corpus.file(QStringLiteral("python"), Corpus::kCutLines[0]);
    options.route = choose_route(probe, options.route);
    if (!painting_colours(probe, options.route)) {
        std::fprintf(stderr, "error: a repaint does not colour the visible lines; nothing to measure\n");
        return 1;
    }

    if (options.wants(QStringLiteral("startup")))
        startup_scenario::run(options);
    if (options.wants(QStringLiteral("typing")))
        keystroke_scenarios::run_typing(corpus, options);
    if (options.wants(QStringLiteral("cascade")))
        keystroke_scenarios::run_cascade(corpus, options);
    if (options.wants(QStringLiteral("full_pass")))
        keystroke_scenarios::run_full_pass(corpus, options);
    if (options.wants(QStringLiteral("open")))
        switch_scenarios::run_open(corpus, options);
    if (options.wants(QStringLiteral("switches")))
        switch_scenarios::run_switches(corpus, options);
    if (options.wants(QStringLiteral("colour_dialog")))
        colour_dialog_scenarios::run(corpus, options);
    if (options.wants(QStringLiteral("memory")))
        peak_memory::run(corpus.file(QStringLiteral("python"), Corpus::kFullLines), options);
    if (options.wants(QStringLiteral("stress"))) {
        StressFiles files;
        if (!files.build())
            return 1;
        stress_scenarios::run(files, options);
    }
    if (options.wants(QStringLiteral("editing")))
        editing_scenarios::run(corpus, options);
    if (options.wants(QStringLiteral("search")))
        search_scenarios::run(corpus, options);
    if (options.wants(QStringLiteral("large_file")))
        large_file_scenarios::run(options);

    std::fprintf(stderr, "done in %.0f s\n", total.elapsed_ms() / 1000.0);
    return 0;
}
