#include "search_scenarios.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QVector>
#include <cstdio>
#include <cstdlib>

#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "editor_session.h"
#include "figures.h"
#include "search/search_window.h"
#include "statistics.h"
#include "stopwatch.h"
#include "view/text_area.h"

namespace search_scenarios {
namespace {

// The common pattern: one letter, found hundreds of thousands of times.
const QString kCommon = QStringLiteral("e");

// A word of the text found only a handful of times (2 to 10), the first
// such one of eight letters or more: the corpus decides which.
QString rare_word(const QString &text)
{
    const QRegularExpression word(QStringLiteral("\\b[A-Za-z]{8,}\\b"));
    QRegularExpressionMatchIterator it = word.globalMatch(text, text.size() / 2);
    while (it.hasNext()) {
        const QString candidate = it.next().captured();
        const int count = text.count(candidate);
        if (count >= 2 && count <= 10)
            return candidate;
    }
    return QStringLiteral("zzzzzzzz");
}

// Of a few everyday words, the one found closest to 100,000 times.
QString hundred_thousand_word(const QString &text)
{
    QString best;
    int best_distance = -1;
    for (const char *candidate : {"self", "in", "se", "re", "on", "the", "return", "de", "if", "le", "ar", "al",
                                  "st", "en", "er", "es", "or", "ti", "ne", "ra", "ur", "c", "d", "f", "p", "u"}) {
        const QString word = QString::fromLatin1(candidate);
        const int distance = std::abs(text.count(word, Qt::CaseInsensitive) - 100000);
        if (best_distance < 0 || distance < best_distance) {
            best = word;
            best_distance = distance;
        }
    }
    return best;
}

// A full search timed with its repaint.
double timed_search(EditorSession &session, const QString &pattern)
{
    session.settle();
    Stopwatch watch;
    session.editor().on_search(pattern);
    session.repaint();
    return watch.elapsed_ms();
}

void note_count(const char *figure, const QString &pattern, int count)
{
    std::fprintf(stderr, "note: %s searches \"%s\": %d matches\n", figure, qPrintable(pattern), count);
}

}  // namespace

void run(const Corpus &corpus, const BenchOptions &options)
{
    const CorpusFile &file = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    EditorSession session(options.route);
    session.open(file.path, file.mode);
    session.settle();
    TextEditor &editor = session.editor();
    const QString text = editor.text->toPlainText();

    // Each from the marks of the same search before: the rare one does not
    // pay for taking hundreds of thousands of marks away.
    QVector<double> common, rare;
    for (int run = 0; run < options.heavy_runs; ++run)
        common << timed_search(session, kCommon);
    note_count("search_all_ms_5mb_common", kCommon, editor.search_positions.size());
    print_figure(QStringLiteral("search_all_ms_5mb_common"), statistics::median(common));
    const QString rare_pattern = rare_word(text);
    editor.on_search(rare_pattern);
    for (int run = 0; run < options.heavy_runs; ++run)
        rare << timed_search(session, rare_pattern);
    note_count("search_all_ms_5mb_rare", rare_pattern, editor.search_positions.size());
    print_figure(QStringLiteral("search_all_ms_5mb_rare"), statistics::median(rare));

    // Steps through the common matches, every one of them marked.
    editor.on_search(kCommon);
    session.settle();
    QVector<double> steps;
    for (int step = 0; step < options.keystrokes; ++step) {
        Stopwatch watch;
        // Far steps too: every tenth goes back across the whole file.
        step % 10 == 9 ? editor.search_previous() : editor.search_next();
        session.repaint();
        steps << watch.elapsed_ms();
        QApplication::processEvents();
    }
    print_figure(QStringLiteral("search_next_ms_5mb"), statistics::median(steps));

    // Typing in the middle of the file while every common match is marked,
    // and the same without marks for reference.
    QVector<double> p95s, unmarked_p95s;
    for (int run = 0; run < 2 * options.typing_runs; ++run) {
        const bool marked = run % 2 == 0;
        editor.on_search(marked ? kCommon : QString());
        session.put_cursor(session.line_count() / 2, true);
        session.settle();
        QVector<double> keys;
        for (int i = 0; i < options.keystrokes; ++i) {
            session.settle();
            keys << session.timed_key(Qt::Key_X, QStringLiteral("x"));
        }
        (marked ? p95s : unmarked_p95s) << statistics::percentile(keys, 95.0);
    }
    print_figure(QStringLiteral("keystroke_p95_ms_145k_with_marks"), statistics::median(p95s));
    print_figure(QStringLiteral("keystroke_p95_ratio_145k_with_marks_without"),
                 statistics::median(p95s) / statistics::median(unmarked_p95s));

    // Replace-all through the window, undone between runs.
    const QString replaced = hundred_thousand_word(text);
    editor.open_search_window();
    SearchWindow *window = editor.search_window;
    window->search_entry()->setText(replaced);
    // A replacement the pattern does not find again.
    window->replace_entry()->setText(QStringLiteral("@@"));
    QVector<double> replace_all;
    for (int run = 0; run < options.heavy_runs; ++run) {
        session.settle();
        Stopwatch watch;
        editor.on_replace_all_button();
        session.repaint();
        replace_all << watch.elapsed_ms();
        if (editor.text->toPlainText().contains(replaced, Qt::CaseInsensitive))
            std::fprintf(stderr, "warning: replace-all left occurrences of \"%s\"\n", qPrintable(replaced));
        editor.undo();
    }
    note_count("replace_all_ms_5mb", replaced, text.count(replaced, Qt::CaseInsensitive));
    print_figure(QStringLiteral("replace_all_ms_5mb"), statistics::median(replace_all));
    editor.on_search_window_close();
}

}  // namespace search_scenarios
