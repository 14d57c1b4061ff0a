#include "editing_scenarios.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVector>
#include <cstdio>
#include <functional>

#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "editing/input_prompt.h"
#include "editor_session.h"
#include "figures.h"
#include "statistics.h"
#include "stopwatch.h"
#include "view/text_area.h"

namespace editing_scenarios {
namespace {

// Answers the next prompt with `answer` and starts `watch` as the answer is
// confirmed: the time of the command from there on.
void answer_next_prompt(const QString &answer, Stopwatch &watch)
{
    QTimer::singleShot(0, [answer, &watch] {
        auto *prompt = qobject_cast<InputPrompt *>(QApplication::activeModalWidget());
        if (!prompt) {
            std::fprintf(stderr, "warning: no prompt came\n");
            return;
        }
        prompt->entry()->setText(answer);
        watch.restart();
        Q_EMIT prompt->entry()->returnPressed();
    });
}

// One command on the whole file, then the repaint; undone afterwards so the
// next run starts from the same text. The times in ms; a note on stderr
// tells how much of them the command took before the repaint (which lexes
// every line down to the visible end of the file).
QVector<double> time_on_all(EditorSession &session, const QString &name, int runs,
                            const std::function<void(Stopwatch &)> &command)
{
    TextEditor &editor = session.editor();
    const int characters = editor.text->document()->characterCount();
    QVector<double> times, command_times, undo_times;
    for (int run = 0; run < runs; ++run) {
        editor.select_all();
        session.settle();
        Stopwatch watch;
        command(watch);
        command_times << watch.elapsed_ms();
        session.repaint();
        times << watch.elapsed_ms();
        if (editor.text->document()->characterCount() == characters)
            std::fprintf(stderr, "warning: the command changed no character\n");
        Stopwatch undo_watch;
        editor.undo();
        session.repaint();
        undo_times << undo_watch.elapsed_ms();
        session.settle();
    }
    std::fprintf(stderr, "note: %s: %.0f ms of it before the repaint; its undo %.0f ms\n", qPrintable(name),
                 statistics::median(command_times), statistics::median(undo_times));
    return times;
}

QVector<double> keys_right_after(EditorSession &session, const BenchOptions &options)
{
    TextEditor &editor = session.editor();
    editor.select_all();
    session.settle();
    editor.comment_selection();
    session.repaint();
    session.put_cursor(session.line_count() / 2, true);
    QVector<double> times;
    for (int i = 0; i < options.keystrokes; ++i) {
        // One turn of the event loop between keys, as between a user's:
        // the command's idle work goes on meanwhile.
        QApplication::processEvents();
        times << session.timed_key(Qt::Key_X, QStringLiteral("x"));
    }
    editor.undo();  // the keys
    editor.undo();  // the comment
    session.settle();
    return times;
}

}  // namespace

void run(const Corpus &corpus, const BenchOptions &options)
{
    const CorpusFile &file = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    EditorSession session(options.route);
    session.open(file.path, file.mode);
    session.settle();
    TextEditor &editor = session.editor();

    const QString comment_all = QStringLiteral("comment_all_ms_145k");
    print_figure(comment_all, statistics::median(time_on_all(session, comment_all, options.heavy_runs,
                                                             [&editor](Stopwatch &) { editor.comment_selection(); })));
    const QString prefix_all = QStringLiteral("prefix_all_ms_145k");
    print_figure(prefix_all, statistics::median(time_on_all(session, prefix_all, options.heavy_runs,
                                                            [&editor](Stopwatch &watch) {
                                                                answer_next_prompt(QStringLiteral("> "), watch);
                                                                editor.add_prefix_to_lines();
                                                            })));

    QVector<double> p95s;
    for (int run = 0; run < options.typing_runs; ++run)
        p95s << statistics::percentile(keys_right_after(session, options), 95.0);
    print_figure(QStringLiteral("keystroke_p95_ms_145k_after_comment_all"), statistics::median(p95s));

    // Every line ends in blanks: each one is rewritten.
    QTextCursor all(editor.text->document());
    all.select(QTextCursor::Document);
    QString text = all.selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("  \n"));
    editor.text->setPlainText(text);
    session.settle();
    const QString remove_trailing = QStringLiteral("remove_trailing_ms_145k");
    print_figure(remove_trailing,
                 statistics::median(time_on_all(session, remove_trailing, options.heavy_runs,
                                                [&editor](Stopwatch &) { editor.remove_trailing_spaces(); })));
}

}  // namespace editing_scenarios
