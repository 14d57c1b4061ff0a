/*
 * Measures how long single keys take in an editor session and prints the results as named figures.
 * Each of the three runs keeps one EditorSession for all its files, gathers times in vectors and
 * lets statistics reduce them to one number. The session is settled before each timed key, so that
 * pending work is not charged to it. Checks on the text or the highlighter only warn on stderr;
 * the figures are printed all the same.
 */
#include "keystroke_scenarios.h"

#include <QHash>
#include <QPair>
#include <QTextBlock>
#include <QTextDocument>
#include <QVector>
#include <cstdio>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "editor_session.h"
#include "figures.h"
#include "highlight/buffer_highlighter.h"
#include "statistics.h"

namespace keystroke_scenarios {
namespace {

using Key = QPair<int, QString>;

QString size_suffix(int lines)
{
    // Whole-number division drops the remainder: 10000 gives "10k", and 1999 would give "1k".
    return QStringLiteral("%1k").arg(lines / 1000);
}

int character_count(const EditorSession &session)
{
    return session.editor().text->document()->characterCount();
}

// Opens the file with the cursor at the end of its middle line, in view,
// and every line coloured.
void open_at_middle(EditorSession &session, const CorpusFile &file)
{
    session.open(file.path, file.mode);
    session.put_cursor(session.line_count() / 2, true);
    session.settle();
}

// The 95th percentile of typing keys one by one into the middle line.
double typing_p95(EditorSession &session, const CorpusFile &file, const BenchOptions &options)
{
    open_at_middle(session, file);
    const int before = character_count(session);
    QVector<double> times;
    for (int i = 0; i < options.keystrokes; ++i) {
        session.settle();  // idle work of the previous key is not this key's
        times << session.timed_key(Qt::Key_X, QStringLiteral("x"));
    }
    // Each x adds one character, so 200 keystrokes must raise the count by exactly 200. A key that
    // never arrived would leave a time in which nothing was edited.
    if (character_count(session) != before + options.keystrokes)
        std::fprintf(stderr, "warning: the keys typed into %s did not all arrive\n", qPrintable(file.name));
    return statistics::percentile(times, 95.0);
}

// Types `keys` at the very top of the file, then removes them with
// Backspace; the time of every key.
QVector<double> type_and_remove_at_top(EditorSession &session, const CorpusFile &file, const QVector<Key> &keys)
{
    session.open(file.path, file.mode);
    session.put_cursor(0, false);
    session.settle();
    const QString first_line = session.editor().text->document()->firstBlock().text();
    QString typed;
    QVector<double> times;
    for (const Key &key : keys) {
        session.settle();
        times << session.timed_key(key.first, key.second);
        typed += key.second;
    }
    if (session.editor().text->document()->firstBlock().text() != typed + first_line)
        std::fprintf(stderr, "warning: %s was not typed at the top of %s\n", qPrintable(typed), qPrintable(file.name));
    for (int i = 0; i < keys.size(); ++i) {
        session.settle();
        times << session.timed_key(Qt::Key_Backspace);
    }
    if (session.editor().text->document()->firstBlock().text() != first_line)
        std::fprintf(stderr, "warning: %s was not removed from %s\n", qPrintable(typed), qPrintable(file.name));
    return times;
}

}  // namespace

void run_typing(const Corpus &corpus, const BenchOptions &options)
{
    EditorSession session(options.route);
    for (const char *mode : {"python", "c", "cpp"}) {
        const QString language = QString::fromLatin1(mode);
        const QString language_suffix = language == QLatin1String("python") ? QString() : QLatin1Char('_') + language;
        QHash<int, double> medians;  // by line count
        for (const int lines : {Corpus::kCutLines[0], Corpus::kCutLines[1], Corpus::kFullLines}) {
            const CorpusFile &file = corpus.file(language, lines);
            QVector<double> p95s;
            // The file is opened again for each run, and the median is taken over the runs'
            // percentiles: 3, 9 and 4 ms give 4, so one disturbed run does not set the figure.
            for (int run = 0; run < options.typing_runs; ++run)
                p95s << typing_p95(session, file, options);
            medians[lines] = statistics::median(p95s);
            print_figure(QStringLiteral("keystroke_p95_ms_") + size_suffix(lines) + language_suffix, medians[lines]);
        }
        // The target ratio: typing must not slow down with the file's size.
        print_figure(QStringLiteral("keystroke_p95_ratio_145k_1k") + language_suffix,
                     medians[Corpus::kFullLines] / medians[Corpus::kCutLines[0]]);
    }
}

void run_cascade(const Corpus &corpus, const BenchOptions &options)
{
    const QVector<Key> triple_quote(3, Key(Qt::Key_QuoteDbl, QStringLiteral("\"")));
    const QVector<Key> comment_opener{Key(Qt::Key_Slash, QStringLiteral("/")),
                                      Key(Qt::Key_Asterisk, QStringLiteral("*"))};
    const CorpusFile &python = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    const CorpusFile &cpp = corpus.file(QStringLiteral("cpp"), Corpus::kFullLines);

    EditorSession session(options.route);
    QVector<double> worst, worst_python, worst_cpp;
    for (int run = 0; run < options.heavy_runs; ++run) {
        worst_python << statistics::maximum(type_and_remove_at_top(session, python, triple_quote));
        worst_cpp << statistics::maximum(type_and_remove_at_top(session, cpp, comment_opener));
        // The worse of the two files is taken within each run, so its median can differ from both
        // others. Python 5, 9, 6 and C++ 8, 4, 7 give 8, 9, 7: the median is 8, while the separate
        // medians are 6 and 7.
        worst << std::max(worst_python.last(), worst_cpp.last());
    }
    print_figure(QStringLiteral("cascade_max_ms_145k"), statistics::median(worst));
    print_figure(QStringLiteral("cascade_max_ms_145k_python"), statistics::median(worst_python));
    print_figure(QStringLiteral("cascade_max_ms_145k_cpp"), statistics::median(worst_cpp));
}

void run_full_pass(const Corpus &corpus, const BenchOptions &options)
{
    EditorSession session(options.route);
    open_at_middle(session, corpus.file(QStringLiteral("python"), Corpus::kFullLines));
    TextEditor &editor = session.editor();
    // Turns false at the first pass that finds the highlighter still complete after relex_all, and
    // stays false, since each pass combines its result with the earlier ones.
    bool from_scratch = true;
    // Handed to timed_key so that the pass counts towards the key's time. Both captures are
    // references to locals, so it must not outlive this function.
    const auto whole_buffer_pass = [&editor, &from_scratch] {
        editor.highlighter()->relex_all();
        // Every line must be left to be lexed again.
        from_scratch = from_scratch && !editor.highlighter()->is_complete();
        editor.highlighter()->ensure_all();
    };
    QVector<double> times;
    for (int run = 0; run < options.heavy_runs; ++run) {
        session.settle();
        times << session.timed_key(Qt::Key_X, QStringLiteral("x"), whole_buffer_pass);
    }
    if (!from_scratch)
        std::fprintf(stderr, "warning: change_language left lines current; the full pass is not from scratch\n");
    print_figure(QStringLiteral("full_pass_keystroke_ms_145k"), statistics::median(times));
}

}  // namespace keystroke_scenarios
