#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "app/application_keys.h"
#include "app/text_editor.h"
#include "support/file_helpers.h"
#include "support/open_windows.h"
#include "support/scripted_dialogs.h"
#include "view/text_area.h"

// How a window other than the main window is up while a key is pressed in it.
enum class WindowKind {
    Exec,        // run by exec(): its caller waits in a nested event loop
    ModalShown,  // application-modal, shown: its opener has returned
    NotModal,
    Popup,       // a popup of a window that is not modal
};
Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(std::optional<WindowKind>)

namespace {

const QList<QPair<WindowKind, QString>> window_kinds{
    {WindowKind::Exec, QStringLiteral("exec() window")},
    {WindowKind::ModalShown, QStringLiteral("modal window shown")},
    {WindowKind::NotModal, QStringLiteral("window not modal")},
    {WindowKind::Popup, QStringLiteral("popup of a window")},
};

// The six application keys, for pressing them all in turn.
const QList<Qt::Key> application_keys{Qt::Key_N, Qt::Key_O, Qt::Key_S, Qt::Key_F, Qt::Key_G, Qt::Key_A};

// Ctrl+`key` as the platform delivers it: to the window of `focused`, which
// passes it on to `focused`, its widget with the focus.
void press_ctrl(QWidget *focused, Qt::Key key)
{
    QCOMPARE(focused->window()->focusWidget(), focused);
    QTest::keyClick(focused->window()->windowHandle(), key, Qt::ControlModifier);
}

using test_files::file_bytes;

// Puts one entry holding "entry" into `dialog`, or for the popup kind into a
// popup of it.
QLineEdit *add_entry(QDialog *dialog, WindowKind kind)
{
    QWidget *holder = dialog;
    if (kind == WindowKind::Popup)
        holder = new QFrame(dialog, Qt::Popup);
    auto *layout = new QVBoxLayout(holder);
    auto *entry = new QLineEdit(QStringLiteral("entry"), holder);
    layout->addWidget(entry);
    return entry;
}

// Brings `dialog` up the way `kind` says, runs `while_open` with the focus in
// `entry` and no text selected in it, and closes the dialog. An exec()
// dialog is driven from a zero timer inside its own event loop, as a user
// acts while its caller waits. Returns whether the dialog was the modal
// window while it was up.
bool while_up(QDialog *dialog, QLineEdit *entry, WindowKind kind, const std::function<void()> &while_open)
{
    bool modal = false;
    const auto drive = [&] {
        modal = QApplication::activeModalWidget() == dialog;
        if (entry->window() != dialog)
            entry->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(entry->window()));
        entry->setFocus();
        entry->deselect();
        while_open();
    };
    switch (kind) {
    case WindowKind::Exec:
        QTimer::singleShot(0, dialog, [&] {
            drive();
            dialog->done(QDialog::Rejected);
        });
        dialog->exec();
        break;
    case WindowKind::ModalShown:
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        drive();
        break;
    case WindowKind::NotModal:
    case WindowKind::Popup:
        dialog->show();
        drive();
        break;
    }
    dialog->close();
    return modal;
}

bool is_modal(WindowKind kind)
{
    return kind == WindowKind::Exec || kind == WindowKind::ModalShown;
}

}  // namespace

// The application keys act on the main document from every window of the
// editor's own, modal or not; the standard dialogs keep their own keys.
class TestApplicationKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keys_act_on_main_document_data();
    void keys_act_on_main_document();
    void save_key_writes_main_document_data();
    void save_key_writes_main_document();
    void standard_dialogs_keep_their_keys_data();
    void standard_dialogs_keep_their_keys();

private:
    // Opens `name` in the temporary folder holding `content`, and types
    // "# " at its start.
    void open_and_edit(const QString &name, const QByteArray &content);
    QString selected_in_document() const { return editor->text->textCursor().selectedText(); }

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestApplicationKeys::init()
{
    dialogs = ScriptedDialogs();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowActive(root));
    editor->text->setFocus();
}

void TestApplicationKeys::cleanup()
{
    delete root;
    dir.reset();
}

void TestApplicationKeys::open_and_edit(const QString &name, const QByteArray &content)
{
    const QString path = dir->filePath(name);
    QVERIFY(test_files::put_bytes(path, content));
    dialogs.open_paths.enqueue(path);
    editor->open_file();
    QCOMPARE(editor->filename, std::optional<QString>(path));
    dialogs.shown.clear();
    editor->text->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor->text, QStringLiteral("# "));
    QVERIFY(editor->text->document()->isModified());
}

// Each key is pressed once, in the text area or in an entry of a registered
// window, while the main document "hello" is unsaved and untitled; the row
// says what its operation shows, exactly once.
void TestApplicationKeys::keys_act_on_main_document_data()
{
    QTest::addColumn<std::optional<WindowKind>>("kind");  // none: the text area has the focus
    QTest::addColumn<int>("key");
    // The dialogs asked for, "info:" and the command it names, "window:"
    // and the title of the window opened, or "selected".
    QTest::addColumn<QString>("expected");

    const QList<std::tuple<Qt::Key, QString, QString>> keys{
        {Qt::Key_N, QStringLiteral("Ctrl+N asks before discarding"), QStringLiteral("question")},
        {Qt::Key_O, QStringLiteral("Ctrl+O asks before discarding"), QStringLiteral("question")},
        {Qt::Key_S, QStringLiteral("Ctrl+S saves through save-as"), QStringLiteral("save")},
        {Qt::Key_A, QStringLiteral("Ctrl+A selects the document"), QStringLiteral("selected")},
        {Qt::Key_F, QStringLiteral("Ctrl+F reaches the search window"), QStringLiteral("window:検索・置換")},
        {Qt::Key_G, QStringLiteral("Ctrl+G reaches the go-to-line window"), QStringLiteral("window:指定行へジャンプ")},
    };
    for (const auto &[key, key_name, expected] : keys) {
        QTest::addRow("main window: %s", qPrintable(key_name)) << std::optional<WindowKind>() << int(key) << expected;
        for (const auto &[kind, kind_name] : window_kinds)
            QTest::addRow("%s: %s", qPrintable(kind_name), qPrintable(key_name))
                << std::optional<WindowKind>(kind) << int(key) << expected;
    }
}

void TestApplicationKeys::keys_act_on_main_document()
{
    QFETCH(std::optional<WindowKind>, kind);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QTest::keyClicks(editor->text, QStringLiteral("hello"));
    QVERIFY(editor->text->document()->isModified());

    if (kind) {
        auto dialog = std::make_unique<QDialog>(root);
        editor->application_keys().add_window(dialog.get());
        QLineEdit *entry = add_entry(dialog.get(), *kind);
        QString selected_in_entry = QStringLiteral("<not pressed>");
        const bool modal = while_up(dialog.get(), entry, *kind, [&] {
            press_ctrl(entry, Qt::Key(key));
            selected_in_entry = entry->selectedText();
        });
        QCOMPARE(modal, is_modal(*kind));
        // The key went to the editor alone: the entry neither selected nor changed.
        QCOMPARE(selected_in_entry, QString());
        QCOMPARE(entry->text(), QStringLiteral("entry"));
    } else {
        press_ctrl(editor->text, Qt::Key(key));
    }

    const bool selects = expected == QLatin1String("selected");
    QCOMPARE(selected_in_document(), selects ? QStringLiteral("hello") : QString());
    if (expected.startsWith(QLatin1String("info:"))) {
        QCOMPARE(dialogs.kinds(), QStringLiteral("info"));
        QVERIFY(dialogs.shown.first().text.contains(expected.mid(5)));
    } else if (expected.startsWith(QLatin1String("window:"))) {
        QCOMPARE(dialogs.kinds(), QString());
        QCOMPARE(open_windows::titled(expected.mid(7)), 1);
    } else {
        QCOMPARE(dialogs.kinds(), selects ? QString() : expected);
    }
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("hello"));
}

void TestApplicationKeys::save_key_writes_main_document_data()
{
    QTest::addColumn<WindowKind>("kind");
    for (const auto &[kind, name] : window_kinds)
        QTest::newRow(qPrintable(name)) << kind;
}

// Ctrl+S in a registered window writes the main document to its file, at
// once, while the window is still up.
void TestApplicationKeys::save_key_writes_main_document()
{
    QFETCH(WindowKind, kind);
    open_and_edit(QStringLiteral("sample.py"), "print(1)\n");
    const QString path = *editor->filename;

    auto dialog = std::make_unique<QDialog>(root);
    editor->application_keys().add_window(dialog.get());
    QLineEdit *entry = add_entry(dialog.get(), kind);
    QByteArray on_disk_while_up;
    bool modified_while_up = true;
    while_up(dialog.get(), entry, kind, [&] {
        press_ctrl(entry, Qt::Key_S);
        on_disk_while_up = file_bytes(path);
        modified_while_up = editor->text->document()->isModified();
    });

    QCOMPARE(on_disk_while_up, QByteArray("# print(1)\n"));
    QVERIFY(!modified_while_up);
    QCOMPARE(dialogs.kinds(), QString());  // no save-as, no error
    QVERIFY(!root->windowTitle().endsWith(QLatin1String(" *")));
}

// Windows that are not registered, such as the platform's standard dialogs
// (here Qt's own file dialog, which has an entry of its own), keep every
// key: nothing is saved or asked, and Ctrl+A selects the entry's text.
void TestApplicationKeys::standard_dialogs_keep_their_keys_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("file_dialog");  // else a plain dialog with an entry

    QTest::newRow("file dialog run by exec()") << WindowKind::Exec << true;
    QTest::newRow("file dialog shown modal") << WindowKind::ModalShown << true;
    QTest::newRow("window of the main window, not modal") << WindowKind::NotModal << false;
    QTest::newRow("popup of such a window") << WindowKind::Popup << false;
}

void TestApplicationKeys::standard_dialogs_keep_their_keys()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, file_dialog);
    open_and_edit(QStringLiteral("sample.py"), "print(1)\n");

    std::unique_ptr<QDialog> dialog;
    QLineEdit *entry = nullptr;
    if (file_dialog) {
        auto files = std::make_unique<QFileDialog>(root, QString(), dir->path());
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->selectFile(QStringLiteral("other.py"));
        entry = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(entry);
        dialog = std::move(files);
    } else {
        dialog = std::make_unique<QDialog>(root);
        entry = add_entry(dialog.get(), kind);
    }
    const QString entry_text = entry->text();
    QString selected_in_entry;
    const bool modal = while_up(dialog.get(), entry, kind, [&] {
        for (const Qt::Key key : application_keys)
            press_ctrl(entry, key);
        selected_in_entry = entry->selectedText();
    });

    QCOMPARE(modal, is_modal(kind));
    QCOMPARE(dialogs.kinds(), QString());
    QCOMPARE(file_bytes(*editor->filename), QByteArray("print(1)\n"));
    QVERIFY(editor->text->document()->isModified());
    QCOMPARE(selected_in_document(), QString());
    QCOMPARE(entry->text(), entry_text);
    QVERIFY(!entry_text.isEmpty());
    QCOMPARE(selected_in_entry, entry_text);
}

QTEST_MAIN(TestApplicationKeys)
#include "tst_application_keys.moc"
