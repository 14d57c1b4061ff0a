#include "startup_scenario.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <memory>

#include "app/text_editor.h"
#include "bench_dialogs.h"
#include "bench_options.h"
#include "figures.h"
#include "statistics.h"
#include "stopwatch.h"
#include "view/text_area.h"

namespace {

// Notes the first paint of a widget.
class FirstPaint : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

double once()
{
    BenchDialogs dialogs;
    FirstPaint paint;
    Stopwatch clock;
    auto window = std::make_unique<QMainWindow>();
    auto *editor = new TextEditor(window.get(), &dialogs);
    editor->text->viewport()->installEventFilter(&paint);
    window->show();
    while (!paint.seen)
        QApplication::processEvents();
    const double ms = clock.elapsed_ms();
    window.reset();
    QApplication::processEvents();
    return ms;
}

}  // namespace

namespace startup_scenario {

void run(const BenchOptions &options)
{
    // Fonts and Qt's plugins are loaded by then: the benchmark has started
    // an editor for its own checks.
    QVector<double> times;
    for (int run = 0; run < options.light_runs; ++run)
        times << once();
    print_figure(QStringLiteral("startup_ms"), statistics::median(times));
}

}  // namespace startup_scenario
