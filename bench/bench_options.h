#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "editor_session.h"

// What a run of the benchmark does, from its command line.
struct BenchOptions
{
    // Repetitions: "heavy" for scenarios of seconds per run, "light" for the
    // switches, "typing" for the keystroke runs (sub-millisecond figures, so
    // more of them against the noise of a busy machine), and the keys typed
    // per keystroke run.
    int heavy_runs = 5;
    int light_runs = 11;
    int typing_runs = 9;
    int keystrokes = 200;
    // The huge line takes seconds per key today: few runs and keys.
    int stress_runs = 3;
    int stress_keystrokes = 5;
    int memory_runs = 3;
    QStringList only;  // scenario names to run; all when empty
    OpenRoute route = OpenRoute::OpenFile;

    // Write the corpus files into this folder and exit (for measuring
    // other programs on the same files).
    QString write_corpus_dir;

    // Child mode: measure the peak memory of opening this file and exit.
    QString peak_memory_path;
    QString peak_memory_mode;

    static const QStringList &scenario_names();
    // The options, or nothing after printing the usage or an error.
    static std::optional<BenchOptions> parse(const QStringList &arguments);
    bool wants(const QString &scenario) const { return only.isEmpty() || only.contains(scenario); }
};
