#include <QtTest>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include "support/editor_fixture.h"
#include "highlight/buffer_highlighter.h"
#include "view/text_area.h"
#include "support/file_helpers.h"

// Opening and saving with the event loop running: the real editor opens a
// file of several slices with its progress dialog shown at once, and the
// test acts from a timer while the dialog is up, as a user would.
class TestBusyFileSteps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cancel_leaves_the_old_document_data();
    void cancel_leaves_the_old_document();
    void input_during_open_is_ignored_data();
    void input_during_open_is_ignored();
    void input_during_save_is_ignored();
    void lexing_waits_while_saving();
};

namespace {

// A file of several reader chunks and loader slices.
QByteArray large_content()
{
    return QByteArray("value = 1  # 全角\n").repeated(300000);
}

QProgressDialog *shown_progress(QWidget *root)
{
    auto *dialog = root->findChild<QProgressDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Runs `action` once, from the event loop, as soon as `ready` holds.
class WhenReady : public QObject
{
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action)
        : _ready(std::move(ready)),
          _action(std::move(action))
    {
        _timer.setInterval(0);
        connect(&_timer, &QTimer::timeout, this, [this] {
            if (!_ready())
                return;
            _timer.stop();
            _action();
            done = true;
        });
        _timer.start();
    }
    bool done = false;

private:
    std::function<bool()> _ready;
    std::function<void()> _action;
    QTimer _timer;
};

}  // namespace

void TestBusyFileSteps::cancel_leaves_the_old_document_data()
{
    QTest::addColumn<bool>("while_inserting");
    QTest::newRow("while reading") << false;
    QTest::newRow("while the text goes in") << true;
}

void TestBusyFileSteps::cancel_leaves_the_old_document()
{
    QFETCH(bool, while_inserting);

    EditorFixture fixture;
    TextEditor &editor = *fixture.editor;
    fixture.root->show();
    const QString old_path = fixture.path(QStringLiteral("old.js"));
    QVERIFY(test_files::put_bytes(old_path, "let a = 1;\n"));
    fixture.open(old_path);
    QTextCursor(editor.text->document()).insertText(QStringLiteral("typed "));
    const QString old_text = fixture.content();
    const QString old_title = fixture.root->windowTitle();
    QCOMPARE(editor.language_mode, QStringLiteral("javascript"));

    const QString big = fixture.path(QStringLiteral("big.py"));
    QVERIFY(test_files::put_bytes(big, large_content()));
    editor.busy_dialog_delay_ms = 0;
    fixture.dialogs.answers.enqueue(Dialogs::Answer::No);  // discard the typing
    const auto ready = [&] {
        return shown_progress(fixture.root) && (!while_inserting || fixture.content() != old_text);
    };
    WhenReady cancel(ready, [&] {
        auto *button = shown_progress(fixture.root)->findChild<QPushButton *>();
        QVERIFY(button);
        button->click();
    });
    fixture.open(big);

    QVERIFY(cancel.done);
    QCOMPARE(fixture.content(), old_text);
    QVERIFY(fixture.modified());
    QCOMPARE(editor.filename, std::optional<QString>(old_path));
    QCOMPARE(editor.language_mode, QStringLiteral("javascript"));
    QCOMPARE(fixture.root->windowTitle(), old_title);
    QCOMPARE(fixture.dialogs.count(QStringLiteral("error")), 0);
    // Painting, held while the text went in, is back.
    QVERIFY(editor.text->parentWidget()->updatesEnabled());
    // The edit before the open is still the last step of the history.
    editor.text->document()->undo();
    QCOMPARE(fixture.content(), QStringLiteral("let a = 1;\n"));
    QVERIFY(!fixture.modified());
}

void TestBusyFileSteps::input_during_open_is_ignored_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("Ctrl+S in the text area") << QStringLiteral("save key");
    QTest::newRow("a letter in the text area") << QStringLiteral("letter");
    QTest::newRow("Ctrl+N in the main window") << QStringLiteral("new key");
    QTest::newRow("closing the main window") << QStringLiteral("close");
    QTest::newRow("save_file called") << QStringLiteral("save call");
    QTest::newRow("open_file called") << QStringLiteral("open call");
}

// Whatever comes while the file goes in, the document ends up holding the
// file, unsaved and unchanged, and the file on disk is untouched.
void TestBusyFileSteps::input_during_open_is_ignored()
{
    QFETCH(QString, input);

    EditorFixture fixture;
    TextEditor &editor = *fixture.editor;
    fixture.root->show();
    const QString big = fixture.path(QStringLiteral("big.py"));
    const QByteArray content = large_content();
    QVERIFY(test_files::put_bytes(big, content));
    // Anything that the input could bring up gets a path to go to.
    const QString other = fixture.path(QStringLiteral("other.txt"));
    QVERIFY(test_files::put_bytes(other, "other\n"));
    editor.busy_dialog_delay_ms = 0;

    const auto post_key = [](QObject *target, int key, Qt::KeyboardModifiers modifiers, const QString &text) {
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::ShortcutOverride, key, modifiers, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
    };
    // Once part of the file is in: a save then would write half a file.
    const auto text_going_in = [&] { return shown_progress(fixture.root) && !fixture.content().isEmpty(); };
    WhenReady act(text_going_in, [&] {
        if (input == QLatin1String("save key"))
            post_key(editor.text, Qt::Key_S, Qt::ControlModifier, QString());
        else if (input == QLatin1String("letter"))
            post_key(editor.text, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        else if (input == QLatin1String("new key"))
            post_key(fixture.root, Qt::Key_N, Qt::ControlModifier, QString());
        else if (input == QLatin1String("close"))
            QCoreApplication::postEvent(fixture.root, new QCloseEvent);
        else if (input == QLatin1String("save call"))
            editor.save_file();
        else if (input == QLatin1String("open call")) {
            fixture.dialogs.open_paths.enqueue(other);
            editor.open_file();
        }
    });
    fixture.open(big);
    QCoreApplication::processEvents();

    QVERIFY(act.done);
    QVERIFY(fixture.root);
    QVERIFY(fixture.root->isVisible());
    QCOMPARE(fixture.content(), QString::fromUtf8(content));
    QVERIFY(!fixture.modified());
    QCOMPARE(editor.filename, std::optional<QString>(big));
    QCOMPARE(test_files::file_bytes(big), content);
    QCOMPARE(fixture.dialogs.kinds(), QStringLiteral("open"));
}

// A save in progress takes no input either: a letter typed meanwhile does
// not end up in the document after the save, unsaved.
void TestBusyFileSteps::input_during_save_is_ignored()
{
    EditorFixture fixture;
    TextEditor &editor = *fixture.editor;
    fixture.root->show();
    const QString big = fixture.path(QStringLiteral("big.py"));
    QVERIFY(test_files::put_bytes(big, large_content()));
    fixture.open(big);
    QTextCursor(editor.text->document()).insertText(QStringLiteral("# edited\n"));
    const QString edited = fixture.content();
    editor.busy_dialog_delay_ms = 0;

    WhenReady act([&] { return shown_progress(fixture.root) != nullptr; }, [&] {
        QCoreApplication::postEvent(editor.text,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    });
    editor.save_file();
    QCoreApplication::processEvents();

    QVERIFY(act.done);
    QCOMPARE(fixture.content(), edited);
    QVERIFY(!fixture.modified());
    QCOMPARE(QString::fromUtf8(test_files::file_bytes(big)), edited);
}

void TestBusyFileSteps::lexing_waits_while_saving()
{
    // The lines left to lex after an open are lexed while idle; a save's
    // progress reports keep the event loop running but give them no time.
    EditorFixture fixture;
    TextEditor &editor = *fixture.editor;
    fixture.root->show();
    const QString big = fixture.path(QStringLiteral("big.py"));
    QVERIFY(test_files::put_bytes(big, large_content()));
    fixture.open(big);
    BufferHighlighter &highlighter = *editor.highlighter();
    const int front = highlighter.lex_front();
    QVERIFY2(front > 0, "the open left no lines to lex while idle");
    editor.busy_dialog_delay_ms = 0;

    int front_while_saving = -2;
    WhenReady look([&] { return shown_progress(fixture.root) != nullptr; },
                   [&] { front_while_saving = highlighter.lex_front(); });
    QTextCursor(editor.text->document()).insertText(QStringLiteral("# edited\n"));
    // The lines on screen are brought up to date by the paint; what is left
    // is the idle work.
    editor.text->viewport()->repaint();
    const int front_before_save = highlighter.lex_front();
    QVERIFY(front_before_save > 0);
    editor.save_file();

    QVERIFY(look.done);
    QCOMPARE(front_while_saving, front_before_save);
    QCOMPARE(highlighter.lex_front(), front_before_save);
    QVERIFY(!fixture.modified());
    QTRY_VERIFY_WITH_TIMEOUT(highlighter.is_complete(), 60000);
}

QTEST_MAIN(TestBusyFileSteps)
#include "tst_busy_file_steps.moc"
