/*
 * Runs a real editor in a window and gives the scenarios control over when its work happens. Files
 * enter through the editor's own open command, with the stored dialog answer, or by setting the
 * text directly. settle() drains the highlighter's idle work so that a measurement starts from a
 * quiet state, while repaint() and timed_key() act synchronously, so their cost falls inside the
 * measured time.
 */
#include "editor_session.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cstdio>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "highlight/buffer_highlighter.h"
#include "stopwatch.h"
#include "view/line_number_gutter.h"

namespace {
// A settle that takes longer means the idle work never finishes.
constexpr double kSettleLimitMs = 300000;

QString read_text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}
}  // namespace

EditorSession::EditorSession(OpenRoute route)
    : _route(route),
      _window(std::make_unique<QMainWindow>())
{
    // The window owns the editor through Qt's parent link. It is destroyed before _dialogs, which
    // is declared earlier, so the editor's pointer stays valid throughout.
    _editor = new TextEditor(_window.get(), &_dialogs);
    _window->show();
    settle();
}

// Defined here because destroying the unique_ptr needs the complete QMainWindow type, which the
// header only declares.
EditorSession::~EditorSession() = default;

void EditorSession::open(const QString &path, const QString &mode)
{
    if (_route == OpenRoute::OpenFile) {
        _dialogs.choose_next(path);
        _editor->open_file();
        // The language is changed only when open_file left another mode, which avoids a needless
        // switch.
        if (_editor->language_mode != mode)
            _editor->change_language(mode);
        return;
    }
    _editor->text->setPlainText(read_text(path));
    _editor->change_language(mode);
}

bool EditorSession::try_open_file(const QString &path, QString *message)
{
    // This uses open_file whatever the session's route is, since the point is to learn whether
    // that command loads the file.
    _dialogs.choose_next(path);
    _editor->open_file();
    *message = _dialogs.take_last_message();
    QString expected = read_text(path);
    const QString held = _editor->text->toPlainText();
    // The full text is compared first, then once more without one final line feed: a file "a\n"
    // matches a document holding "a".
    if (held == expected)
        return true;
    // The text area holds no final line feed of its own.
    if (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    return held == expected;
}

void EditorSession::settle()
{
    Stopwatch watch;
    // At least one pass is made even if the highlighter is already complete. The limit is checked
    // between passes, so one long pass can run beyond it.
    do {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (watch.elapsed_ms() > kSettleLimitMs) {
            std::fprintf(stderr, "warning: the highlighter's idle work did not finish\n");
            break;
        }
    } while (!_editor->highlighter()->is_complete());
    // One more pass delivers the paints that the last piece of idle work may have requested.
    QApplication::processEvents(QEventLoop::AllEvents);
}

void EditorSession::repaint()
{
    // repaint() paints before it returns, whereas update() would leave the paint to the event loop
    // and outside the timing.
    _editor->text->viewport()->repaint();
    _editor->line_numbers->repaint();
}

double EditorSession::timed_key(int key, const QString &key_text, const std::function<void()> &extra_work)
{
    // The events are built before the clock starts, and sendEvent delivers them directly, so no
    // queue delay is counted.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key_text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key_text);
    Stopwatch watch;
    QApplication::sendEvent(_editor->text, &press);
    QApplication::sendEvent(_editor->text, &release);
    if (extra_work)
        extra_work();
    repaint();
    return watch.elapsed_ms();
}

// Block numbers start at 0, so the last line is line_count() - 1.
void EditorSession::put_cursor(int block_number, bool at_end)
{
    QTextCursor cursor(_editor->text->document()->findBlockByNumber(block_number));
    if (at_end)
        cursor.movePosition(QTextCursor::EndOfBlock);
    _editor->text->setTextCursor(cursor);
    _editor->text->ensureCursorVisible();
}

int EditorSession::line_count() const
{
    return _editor->text->document()->blockCount();
}

// The walk upwards stops at the first visible line. If all visible lines are blank, that line
// decides the result.
bool EditorSession::last_visible_line_formatted() const
{
    const int first = _editor->text->cursorForPosition(QPoint(0, 0)).blockNumber();
    QTextBlock block = _editor->text->document()->findBlockByNumber(_editor->text->last_visible_block_number());
    // Blank lines have no tokens, hence no formats: look at the last line with text.
    while (block.isValid() && block.blockNumber() > first && block.text().trimmed().isEmpty())
        block = block.previous();
    return block.isValid() && block.layout() && !block.layout()->formats().isEmpty();
}
