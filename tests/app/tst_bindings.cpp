#include <QtTest>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"

// Keys of the whole application and of the text area.
class TestBindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void application_keys_act_from_another_window_data();
    void application_keys_act_from_another_window();
    void text_area_editing_keys();
    void key_release_runs_full_refresh_data();
    void key_release_runs_full_refresh();
    void zoom_keys_on_text_area_data();
    void zoom_keys_on_text_area();

private:
    void type(const QString &chars);

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestBindings::init()
{
    dialogs = ScriptedDialogs();
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowActive(root));
    editor->text->setFocus();
}

void TestBindings::cleanup()
{
    delete root;
}

void TestBindings::type(const QString &chars)
{
    QTest::keyClicks(editor->text, chars);
}

// Each key is pressed while a window of the editor other than the main
// window has the focus; its operation still acts on the main document.
void TestBindings::application_keys_act_from_another_window_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");  // what the operation shows or does

    QTest::newRow("Ctrl+N asks before discarding") << int(Qt::Key_N) << QStringLiteral("question");
    QTest::newRow("Ctrl+O asks before discarding") << int(Qt::Key_O) << QStringLiteral("question");
    QTest::newRow("Ctrl+S saves through save-as") << int(Qt::Key_S) << QStringLiteral("save");
    QTest::newRow("Ctrl+A selects the document") << int(Qt::Key_A) << QStringLiteral("selected");
    // Not built yet: the commands say so instead of doing nothing.
    QTest::newRow("Ctrl+F reaches the search window") << int(Qt::Key_F) << QStringLiteral("info:検索・置換");
    QTest::newRow("Ctrl+G reaches the go-to-line window") << int(Qt::Key_G) << QStringLiteral("info:指定行へジャンプ");
}

void TestBindings::application_keys_act_from_another_window()
{
    QFETCH(int, key);
    QFETCH(QString, expected);

    type(QStringLiteral("hello"));
    QVERIFY(editor->text->document()->isModified());

    auto *other = new QDialog(root);
    auto *layout = new QVBoxLayout(other);
    // A line edit has uses of its own for Ctrl+A; the editor's keys win.
    auto *entry = new QLineEdit(QStringLiteral("entry"), other);
    layout->addWidget(entry);
    other->show();
    QVERIFY(QTest::qWaitForWindowActive(other));
    entry->setFocus();

    QTest::keyClick(entry, Qt::Key(key), Qt::ControlModifier);

    if (expected == QLatin1String("selected")) {
        QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("hello"));
    } else if (expected.startsWith(QLatin1String("info:"))) {
        QCOMPARE(dialogs.kinds(), QStringLiteral("info"));
        QVERIFY(dialogs.shown.first().text.contains(expected.mid(5)));
    } else {
        QCOMPARE(dialogs.kinds(), expected);
    }
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("hello"));
}

void TestBindings::text_area_editing_keys()
{
    type(QStringLiteral("abc"));
    QTest::keyClick(editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QString());
    QTest::keyClick(editor->text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abc"));

    QTest::keyClick(editor->text, Qt::Key_Home);
    QTest::keyClick(editor->text, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(editor->text, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QString());
    QTest::keyClick(editor->text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor->text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abcabc"));
    QTest::keyClick(editor->text, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(editor->text, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor->text, Qt::Key_End);
    QTest::keyClick(editor->text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abcabcabcabc"));
}

// A key release rewrites the gutter, the colours and the status bar, even
// for a key that changes nothing, and never touches the document.
void TestBindings::key_release_runs_full_refresh_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Shift alone") << int(Qt::Key_Shift);
    QTest::newRow("Control alone") << int(Qt::Key_Control);
    QTest::newRow("arrow left") << int(Qt::Key_Left);
}

void TestBindings::key_release_runs_full_refresh()
{
    QFETCH(int, key);
    editor->text->setPlainText(QStringLiteral("one\ntwo\nthree"));
    editor->text->document()->setModified(false);
    editor->text->moveCursor(QTextCursor::End);
    editor->status_bar->setText(QStringLiteral("stale"));

    QTest::keyClick(editor->text, Qt::Key(key));

    QVERIFY(editor->status_bar->text().startsWith(QStringLiteral("無題  |  行 3, 列 ")));
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    QVERIFY(!editor->text->document()->isModified());
}

void TestBindings::zoom_keys_on_text_area_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << 12 << 13;
    QTest::newRow("Ctrl+equals") << int(Qt::Key_Equal) << 12 << 13;
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << 12 << 11;
    QTest::newRow("Ctrl+0 from 30") << int(Qt::Key_0) << 30 << 12;
    QTest::newRow("Ctrl+plus at 40") << int(Qt::Key_Plus) << 40 << 40;
}

void TestBindings::zoom_keys_on_text_area()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);
    editor->set_font_size(start);
    QTest::keyClick(editor->text, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(editor->font_size, expected);
    QCOMPARE(editor->text->toPlainText(), QString());
}

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
