#include "colour_dialog_scenarios.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVector>
#include <cstdio>

#include "app/text_editor.h"
#include "bench_options.h"
#include "corpus.h"
#include "dialogs/colour_entry.h"
#include "dialogs/colour_settings_dialog.h"
#include "dialogs/colour_settings_page.h"
#include "editor_session.h"
#include "figures.h"
#include "statistics.h"
#include "stopwatch.h"
#include "view/text_area.h"

namespace colour_dialog_scenarios {
namespace {

// Notes the first paint of one widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted() const { return _painted; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        _painted = _painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool _painted = false;
};

// Opens the dialog and returns once its window was painted; a whole
// window's widgets are painted in one go, so the dialog's own paint event
// means the rest of the window is painted before control returns here.
ColourSettingsDialog *open_painted(TextEditor &editor)
{
    editor.open_color_settings_window();
    ColourSettingsDialog *dialog = editor.color_window();
    PaintWatch watch(dialog);
    while (!watch.painted())
        QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::processEvents(QEventLoop::AllEvents);
    return dialog;
}

// Lets the closed dialog go before the next run.
void let_go()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents);
}

// True when a visible line holds a character drawn in `colour`.
bool visible_lines_show(const TextEditor &editor, const QColor &colour)
{
    const int first = editor.text->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int last = editor.text->last_visible_block_number();
    for (QTextBlock block = editor.text->document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last; block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.foreground().color() == colour)
                return true;
        }
    }
    return false;
}

}  // namespace

void run(const Corpus &corpus, const BenchOptions &options)
{
    const CorpusFile &file = corpus.file(QStringLiteral("python"), Corpus::kFullLines);
    EditorSession session(options.route);
    session.open(file.path, file.mode);
    session.put_cursor(session.line_count() / 2, false);
    TextEditor &editor = session.editor();

    QVector<double> open_times;
    for (int run = 0; run < options.light_runs; ++run) {
        session.settle();
        Stopwatch watch;
        ColourSettingsDialog *dialog = open_painted(editor);
        open_times << watch.elapsed_ms();
        dialog->on_close();
        let_go();
    }
    print_figure(QStringLiteral("colour_dialog_open_ms"), statistics::median(open_times));

    // The dark keyword colour, between two values so that every apply
    // changes what the screen shows.
    const QColor colours[] = {QColor(0xFF, 0x40, 0x80), QColor(0x40, 0xC0, 0xFF)};
    QVector<double> apply_times;
    for (int run = 0; run < options.light_runs; ++run) {
        const QColor &colour = colours[run % 2];
        session.settle();
        ColourSettingsDialog *dialog = open_painted(editor);
        dialog->pages().first()->rows().at(1).entry->setText(colour.name());
        Stopwatch watch;
        dialog->apply_button()->click();
        session.repaint();
        apply_times << watch.elapsed_ms();
        if (!visible_lines_show(editor, colour))
            std::fprintf(stderr, "warning: the visible lines do not show the applied keyword colour\n");
        let_go();
    }
    print_figure(QStringLiteral("colour_apply_ms_145k"), statistics::median(apply_times));
}

}  // namespace colour_dialog_scenarios
