/*
 * Turns the command line into a BenchOptions value, starting from the defaults in the struct and
 * overwriting only what the arguments name. Parsing ends in one of two ways: a filled value, or
 * nothing once a message or the help text is printed, so a caller can't tell a request for help
 * from a mistake except by the output stream. The scenario list serves both the help text and the
 * check of the names given to --only.
 */
#include "bench_options.h"

#include <QCommandLineParser>
#include <cstdio>

const QStringList &BenchOptions::scenario_names()
{
    // Built on the first call and kept for the life of the process, which is what makes returning
    // a reference valid.
    static const QStringList names{QStringLiteral("typing"), QStringLiteral("cascade"),
                                   QStringLiteral("full_pass"), QStringLiteral("open"),
                                   QStringLiteral("switches"), QStringLiteral("colour_dialog"),
                                   QStringLiteral("memory"),
                                   QStringLiteral("stress"), QStringLiteral("editing"),
                                   QStringLiteral("large_file"), QStringLiteral("search"),
                                   QStringLiteral("startup")};
    return names;
}

std::optional<BenchOptions> BenchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drives the editor offscreen on the system's sources and prints one figure per line."));
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"), QStringLiteral("Fewer repetitions (rough figures)."));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Run only these scenarios (comma-separated): %1.")
                                      .arg(scenario_names().join(QStringLiteral(", "))),
                                  QStringLiteral("names"));
    const QCommandLineOption set_plain_text(
        QStringLiteral("set-plain-text"),
        QStringLiteral("Load files with setPlainText and change_language even when open_file works."));
    const QCommandLineOption peak_memory(QStringLiteral("peak-memory-of"),
                                         QStringLiteral("(internal) Print the peak memory of opening a file."),
                                         QStringLiteral("path"));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("(internal) Language mode of that file."),
                                  QStringLiteral("mode"), QStringLiteral("python"));
    const QCommandLineOption write_corpus(QStringLiteral("write-corpus"),
                                          QStringLiteral("Write the corpus files into <dir> and exit."),
                                          QStringLiteral("dir"));
    parser.addOptions({quick, only, set_plain_text, peak_memory, mode, write_corpus});
    // parse() reports failure to the caller, where process() would end the program itself; the
    // price is that help must be handled by hand below.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }

    BenchOptions options;
    // Only the counts shrink, for example from 200 keys per typing run to 60; which scenarios run
    // is not affected.
    if (parser.isSet(quick)) {
        options.heavy_runs = 2;
        options.light_runs = 3;
        options.typing_runs = 3;
        options.keystrokes = 60;
        options.stress_runs = 1;
        options.stress_keystrokes = 3;
        options.memory_runs = 1;
    }
    // Without --only the value is empty, the split gives no names and the list stays empty, which
    // wants() reads as every scenario. Empty parts are dropped, so "typing,,search" gives two
    // names.
    for (const QString &name : parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!scenario_names().contains(name)) {
            std::fprintf(stderr, "unknown scenario %s\n", qPrintable(name));
            return std::nullopt;
        }
        options.only << name;
    }
    if (parser.isSet(set_plain_text))
        options.route = OpenRoute::SetPlainText;
    // Options that were not given yield empty strings here, except the mode, which falls back to
    // the default "python" declared above.
    options.write_corpus_dir = parser.value(write_corpus);
    options.peak_memory_path = parser.value(peak_memory);
    options.peak_memory_mode = parser.value(mode);
    return options;
}
