/*
 * Sends key presses to the editor's text area and checks what they leave behind: the text, the
 * modified flag, the status bar, the font size and which widget has the keyboard. Qt Test runs
 * init() and cleanup() around each data row, so every row starts with a new window and an empty,
 * untitled document. The editor talks to scripted dialogs instead of real ones, so no key can stop
 * a run by opening a dialog that waits for a user.
 */
#include <QtTest>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextDocument>

#include "view/text_area.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"
#include "view/status_bar.h"

// Keys of the text area; the application keys have their own test.
class TestBindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void text_area_editing_keys();
    void key_release_runs_full_refresh_data();
    void key_release_runs_full_refresh();
    void zoom_keys_on_text_area_data();
    void zoom_keys_on_text_area();
    void alt_alone_leaves_the_keyboard_with_the_text();
    void alt_with_a_key_types_nothing_data();
    void alt_with_a_key_types_nothing();

private:
    void type(const QString &chars);

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestBindings::init()
{
    // The test object outlives the rows, so the record of dialogs from the row before is cleared
    // here. The member keeps its address, which is what the editor is given below.
    dialogs = ScriptedDialogs();
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    // Focus takes effect only in an active window; without this wait the hasFocus() check in the
    // Alt test could fail for no reason of the editor's.
    QVERIFY(QTest::qWaitForWindowActive(root));
    editor->text->setFocus();
}

void TestBindings::cleanup()
{
    // The pointers keep their old values until the next init(), so nothing may use them between
    // rows.
    delete root;
}

void TestBindings::type(const QString &chars)
{
    QTest::keyClicks(editor->text, chars);
}

void TestBindings::text_area_editing_keys()
{
    type(QStringLiteral("abc"));
    // One Ctrl+Z has to empty the document, so the three typed characters must form a single undo
    // step.
    QTest::keyClick(editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QString());
    QTest::keyClick(editor->text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abc"));

    // Home and then Shift+End select "abc", so the cut empties the line and the two pastes give
    // "abcabc".
    QTest::keyClick(editor->text, Qt::Key_Home);
    QTest::keyClick(editor->text, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(editor->text, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QString());
    QTest::keyClick(editor->text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor->text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abcabc"));
    QTest::keyClick(editor->text, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(editor->text, Qt::Key_C, Qt::ControlModifier);
    // End drops the selection that was just copied. With all six characters still selected, the
    // paste would replace them and leave "abcabc" rather than twelve characters.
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
    // Starts from an unmodified document, so that the check at the end can only fail because of
    // the key.
    editor->text->document()->setModified(false);
    editor->text->moveCursor(QTextCursor::End);
    // A text the editor would not write itself: if the release skips the refresh, it stays and the
    // comparison below fails.
    editor->status_bar->setText(QStringLiteral("stale"));

    QTest::keyClick(editor->text, Qt::Key(key));

    // The comparison stops before the column number, because Left moves the cursor and the lone
    // modifiers do not. All three keys leave it on the third line.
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
    // 40 is the largest size: one more step up must leave it there instead of giving 41.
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
    // The zoom keys also stand for characters, so this makes sure that no "+", "=", "-" or "0"
    // went into the text.
    QCOMPARE(editor->text->toPlainText(), QString());
}

// Qt's menu bar takes the keyboard on a lone Alt; the keys typed next would
// go to it, not to the text, and Return would open a menu.
void TestBindings::alt_alone_leaves_the_keyboard_with_the_text()
{
    type(QStringLiteral("ab"));
    // Press and release of Alt with no other key between them, the sequence that would move the
    // keyboard to the menu bar.
    QTest::keyClick(editor->text, Qt::Key_Alt, Qt::AltModifier);
    type(QStringLiteral("cd"));
    QTest::keyClick(editor->text, Qt::Key_Return);
    type(QStringLiteral("e"));
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("abcd\ne"));
    QVERIFY(!root->menuBar()->activeAction());
    QVERIFY(!root->menuBar()->hasFocus());
    QVERIFY(editor->text->hasFocus());
}

void TestBindings::alt_with_a_key_types_nothing_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Alt+F") << 'f' << int(Qt::AltModifier) << QString();
    QTest::newRow("Alt+Shift+E") << 'E' << int(Qt::AltModifier | Qt::ShiftModifier) << QString();
    QTest::newRow("Alt+1") << '1' << int(Qt::AltModifier) << QString();
    QTest::newRow("Alt+space") << ' ' << int(Qt::AltModifier) << QString();
    QTest::newRow("Meta+F") << 'f' << int(Qt::MetaModifier) << QString();
    // AltGr arrives as Ctrl+Alt on some systems: still input.
    QTest::newRow("Ctrl+Alt+E") << 'e' << int(Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("e");
    // The counterpart of the rows above: without it, a text area that refused every character
    // would pass most of them.
    QTest::newRow("plain f") << 'f' << int(Qt::NoModifier) << QStringLiteral("f");
}

void TestBindings::alt_with_a_key_types_nothing()
{
    QFETCH(char, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    type(QStringLiteral("ab"));
    QTest::keyClick(editor->text, key, Qt::KeyboardModifiers(modifiers));
    // The text typed first must survive as well: Alt+F leaves "ab", Ctrl+Alt+E gives "abe".
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("ab") + typed);
}

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
