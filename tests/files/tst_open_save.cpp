/*
 * Runs the editor's open, save and save-as on files in a temporary folder, then compares text,
 * bytes, changed flag, file name, mode, title and status bar. EditorFixture supplies the window
 * and scripted dialogs: answers and save paths are queued before the action, and the dialogs that
 * came up are read back in order through kinds(). Opening over a changed document brings a
 * question first, so such tests queue Answer::No. A save-as with no path queued counts as
 * cancelled. The failure tests clear the list of shown dialogs after their setup, so that it holds
 * just those of the step under test.
 */
#include <QtTest>

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cerrno>

#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "support/utf16_literal.h"
#include "view/text_area.h"
#include "files/file_types.h"
#include "files/system_error.h"
#include "support/unprivileged_scope.h"


using Answer = Dialogs::Answer;

namespace {

using test_files::filter_text;
using test_files::native;

const QString read_error = QStringLiteral("読み込みエラー");
const QString save_error = QStringLiteral("保存エラー");

// A save-as request in one line: "title, extension, name, filters".
QString request_text(const Dialogs::SaveRequest &request)
{
    // Joined into one string, so a single comparison covers the whole request and a failure prints
    // all four parts.
    return QStringList{request.title, request.default_extension, request.initial_name, filter_text(request.filters)}
        .join(QStringLiteral(", "));
}

}  // namespace

// Open, save and save-as on a real editor with real files and scripted
// dialogs.
class TestOpenSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void open_reads_file_data();
    void open_reads_file();
    void open_places_cursor_at_end_and_view_at_start();
    void open_failure_changes_nothing_data();
    void open_failure_changes_nothing();
    void open_refusal_then_save_truncates_nothing_data();
    void open_refusal_then_save_truncates_nothing();
    void undo_after_open_brings_previous_text_back();
    void undo_of_an_open_into_a_fresh_window();
    void large_file_opens_exactly_undone_in_two_steps();
    void busy_cursor_while_loading();
    void long_line_shown_formatted_after_open();
    void saving_unchanged_gives_same_bytes_data();
    void saving_unchanged_gives_same_bytes();
    void save_as_dialog_data();
    void save_as_dialog();
    void save_as_extension_sets_mode_data();
    void save_as_extension_sets_mode();
    void save_of_untitled_cancelled();
    void save_failure_data();
    void save_failure();
    void save_refuses_half_a_character();
    void save_through_symbolic_link();
};

void TestOpenSave::open_reads_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mode_before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mode_after");

    // The row name is also the name of the file to create, up to its first space. The bytes come
    // as a QByteArray, so a row whose content holds a NUL can give its length.
    auto row = [](const char *name, const QByteArray &bytes, const char *before, const QString &text,
                  const char *after) {
        QTest::newRow(name) << QString::fromUtf8(name) << bytes << QString::fromLatin1(before) << text
                            << QString::fromLatin1(after);
    };
    row("a.py", "print(1)\n", "text", QStringLiteral("print(1)\n"), "python");
    row("A.PY", "x = 1", "text", QStringLiteral("x = 1"), "python");
    // A carriage return with a line feed counts as one line break; the next row shows that a
    // carriage return alone is one too.
    row("x.js", "let a;\r\n", "python", QStringLiteral("let a;\n"), "javascript");
    row("x.htm", "<p>\r</p>\r", "python", QStringLiteral("<p>\n</p>\n"), "html");
    row("x.html", "", "python", QString(), "html");
    row("x.h", "int f();\n", "python", QStringLiteral("int f();\n"), "c");
    // The byte-order mark stays in the text as U+FEFF. Were it dropped on opening, a save of the
    // unchanged file would lose three bytes.
    row("x.c", "\xEF\xBB\xBFint a;\n", "python", utf16(u"\uFEFFint a;\n"), "c");
    // All three kinds of line end together: \r\n gives one break, the \n after it a second, so the
    // empty line stays, and the last \r gives the third.
    row("x.hpp", "class A;\r\n\nx\r", "python", QStringLiteral("class A;\n\nx\n"), "cpp");
    row("x.cc", "// \xE6\x97\xA5\xE6\x9C\xAC\n", "python", QStringLiteral("// 日本\n"), "cpp");
    // The length is given because a QByteArray made from a plain literal ends at the first NUL and
    // would hold just "a".
    row("x.cpp", QByteArray("a\0b", 3), "python", utf16(u"a\0b"), "cpp");
    row("x.txt", "\xF0\x9F\x98\x80", "python", utf16(u"\U0001F600"), "text");
    // The extension .md has no mode, so the one set before the open must remain. The next two rows
    // have no extension at all: in ".py" the dot starts the name.
    row("x.md keeps the mode", "# title\n", "javascript", QStringLiteral("# title\n"), "javascript");
    row(".py keeps the mode", "x\n", "text", QStringLiteral("x\n"), "text");
    row("Makefile keeps the mode", "all:\n", "c", QStringLiteral("all:\n"), "c");
}

void TestOpenSave::open_reads_file()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mode_before);
    QFETCH(QString, text);
    QFETCH(QString, mode_after);

    EditorFixture f;
    // The row name may carry a note after the file name.
    const QString file_name = name.section(QLatin1Char(' '), 0, 0);
    const QString file = f.path(file_name);
    QVERIFY(test_files::put_bytes(file, bytes));
    // Set to something other than the mode the extension calls for, so a switch can be told from a
    // mode that was there already.
    f.editor->change_language(mode_before);

    f.open(file);

    // No question comes first, as the document is still unchanged when the open starts.
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("open"));
    QCOMPARE(filter_text(f.dialogs.open_requests.first()),
             QStringLiteral("対応ファイル|*.py *.js *.html *.c *.cpp *.txt ;; Python|*.py ;; JavaScript|*.js ;; "
                            "HTML|*.html ;; C|*.c ;; C++|*.cpp ;; テキスト|*.txt ;; All files|*"));
    QCOMPARE(f.content(), text);
    // The buffer text has one line feed more than the content, whatever the file ends with: an
    // empty file gives "\n", and "x = 1" gives "x = 1\n".
    QCOMPARE(f.editor->buffer_text(), text + QLatin1Char('\n'));
    QCOMPARE(f.editor->filename, std::optional<QString>(file));
    QCOMPARE(f.editor->language_mode, mode_after);
    QCOMPARE(f.editor->language_label->text(), QStringLiteral("現在の言語モード：") + mode_after);
    QVERIFY(!f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(file_name));
    // The status bar names the new file at once, not after the next key.
    QVERIFY(f.editor->status_bar->text().startsWith(file + QStringLiteral("  |  ")));
    // Override cursors are stacked in Qt; one left behind would keep the whole application showing
    // the wait cursor.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestOpenSave::open_places_cursor_at_end_and_view_at_start()
{
    EditorFixture f;
    // Scroll ranges depend on the size of the view, so the window has to be on screen before they
    // are read.
    f.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.root));
    QByteArray bytes;
    // 500 lines of more than 300 characters, to be larger than the view in both directions.
    for (int i = 1; i <= 500; ++i)
        bytes += "line " + QByteArray::number(i) + " " + QByteArray(300, 'w') + "\n";
    const QString file = f.path(QStringLiteral("long.txt"));
    QVERIFY(test_files::put_bytes(file, bytes));
    // The previous document is looked at far down and to the right.
    f.open(file);
    // Away from the start on both axes, so that zeros after the second open mean the view was
    // moved back.
    f.editor->text->verticalScrollBar()->setValue(f.editor->text->verticalScrollBar()->maximum());
    f.editor->text->horizontalScrollBar()->setValue(f.editor->text->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // Without this, a view that had not scrolled at all would also pass the check for 0 below.
    QVERIFY(f.editor->text->verticalScrollBar()->value() > 0);

    f.open(file);
    // Lets pending events run, so a scroll that was put off to the event loop shows in the values
    // below.
    QCoreApplication::processEvents();

    // The position counts UTF-16 units, as the size of the content does, so the two are equal at
    // the very end. Moving the cursor there must not pull the view along, which the scroll values
    // check.
    QCOMPARE(f.editor->text->textCursor().position(), f.content().size());
    QCOMPARE(f.editor->text->verticalScrollBar()->value(), 0);
    QCOMPARE(f.editor->text->horizontalScrollBar()->value(), 0);
    // The point just inside the top left corner falls in the first line, so the view truly shows
    // the start, whatever the scroll bars say.
    QCOMPARE(f.editor->text->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
}

void TestOpenSave::open_failure_changes_nothing_data()
{
    QTest::addColumn<QString>("name");  // in the temporary folder
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error_number");  // 0: the editor's own message
    QTest::addColumn<QString>("message");    // its text, %1 the path

    const QString not_utf8 = QStringLiteral("UTF-8として読み込めませんでした。");
    // The text area would take these characters for line breaks, and a
    // save would then write line feeds in their place.
    const QString marks = QStringLiteral(
        "このエディタでは改行に変わってしまう文字（U+2029、U+FDD0、U+FDD1）を含むため開けません: %1");
    // The byte 0xFF does not occur in UTF-8 at all. The length 6 is needed because of the NULs.
    QTest::newRow("utf-16 with bom") << QStringLiteral("u16.txt") << QByteArray("\xFF\xFEh\0i\0", 6) << 0 << not_utf8;
    QTest::newRow("shift_jis japanese") << QStringLiteral("sjis.txt")
                                        << QByteArray("\x93\xFA\x96\x7B\x8C\xEA\r\n") << 0 << not_utf8;
    // 0xE9 announces a sequence of three bytes, but the file ends there.
    QTest::newRow("latin-1") << QStringLiteral("latin.py") << QByteArray("caf\xE9") << 0 << not_utf8;
    // These three bytes would decode to U+D800. UTF-8 has no form for surrogates, so they count as
    // ill-formed.
    QTest::newRow("surrogate in utf-8") << QStringLiteral("sur.py") << QByteArray("a\xED\xA0\x80") << 0 << not_utf8;
    // The literal is split before the b, since b is a hex digit and would otherwise be read as
    // part of the escape.
    QTest::newRow("paragraph separator") << QStringLiteral("para.js") << QByteArray("a\xE2\x80\xA9" "b\n") << 0
                                         << marks;
    QTest::newRow("U+FDD0") << QStringLiteral("fdd0.txt") << QByteArray("a\xEF\xB7\x90") << 0 << marks;
    // 2 << 20 lines of five bytes put the character after 10 MiB of good text, so a check of the
    // beginning alone would miss it.
    QTest::newRow("U+FDD1 after much text") << QStringLiteral("fdd1.txt")
                                            << QByteArray("line\n").repeated(2 << 20) + "\xEF\xB7\x91" << 0 << marks;
    // In these three rows the expected text is built from the error number, so the message stays
    // empty. The bytes go unused for the missing file and the folder.
    QTest::newRow("missing file") << QStringLiteral("missing.py") << QByteArray() << ENOENT << QString();
    QTest::newRow("a directory") << QStringLiteral("folder.py") << QByteArray() << EISDIR << QString();
    QTest::newRow("no read permission") << QStringLiteral("secret.py") << QByteArray("x") << EACCES << QString();
}

// A failed read shows the error and leaves the document, its flag, its
// name, its mode and the title as they were; here a changed document whose
// changes the user chose to give up.
void TestOpenSave::open_failure_changes_nothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error_number);
    QFETCH(QString, message);

    EditorFixture f;
    // Qt's permission digits stand for owner, user, group and other. With 7755 anyone can enter
    // the folder, so in the EACCES row the refusal comes from the file's own mode and not from the
    // way to it.
    QVERIFY(QFile::setPermissions(f.dir.path(), QFile::Permissions(0x7755)));
    const QString current = f.path(QStringLiteral("current.txt"));
    QVERIFY(test_files::put_bytes(current, "current\n"));
    f.open(current);
    // A mode that neither .txt nor .py leads to, so a failed open of such a name that still
    // switched the mode would be noticed.
    f.editor->change_language(QStringLiteral("javascript"));
    // The open left the cursor at the end, so the text becomes "current\ntyped". It also marks the
    // document changed, which is what brings up the question below.
    QTest::keyClicks(f.editor->text, QStringLiteral("typed"));
    const QString title = f.root->windowTitle();
    const QString path = f.path(name);
    // The path is made to fit the row: a folder for folder.py, nothing for the missing file, and a
    // file with the row's bytes for the others.
    if (name == QLatin1String("folder.py"))
        QVERIFY(QDir(f.dir.path()).mkdir(name));
    else if (error_number != ENOENT)
        QVERIFY(test_files::put_bytes(path, bytes));
    // With the write right alone, an attempt to read fails with EACCES, unless the process runs as
    // root.
    if (error_number == EACCES)
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    // Drops the dialog of the first open, so that the list below tells of the second alone.
    f.dialogs.shown.clear();
    // The answer to the question about the unsaved changes: give them up and go on.
    f.dialogs.answers.enqueue(Answer::No);

    {
        // Root reads a file whatever its mode, so the rights are dropped around the open and come
        // back at the end of the block, before the checks. If that cannot be done, the EACCES row
        // alone is skipped; the others do not depend on it.
        UnprivilegedScope unprivileged;
        if (error_number == EACCES && !unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        f.open(path);
    }

    // The question comes before the file is chosen and the error after it, so giving up the
    // changes does not yet touch the document.
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("question,open,error"));
    QCOMPARE(f.dialogs.shown.last().title, read_error);
    // An error number gives the system's text. Otherwise the row's own message is used, with the
    // path put in if it has a place for one: the UTF-8 message has no %1, and QString::arg would
    // warn about that.
    QCOMPARE(f.dialogs.shown.last().text,
             error_number ? system_error::describe(system_error::reason(error_number), path)
                          : (message.contains(QLatin1String("%1")) ? message.arg(path) : message));
    QCOMPARE(f.content(), QStringLiteral("current\ntyped"));
    QVERIFY(f.modified());
    QCOMPARE(f.editor->filename, std::optional<QString>(current));
    QCOMPARE(f.editor->language_mode, QStringLiteral("javascript"));
    QCOMPARE(f.root->windowTitle(), title);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f.dialogs.shown_while_busy, 0);
}

// The kinds of path an open turns down. Device takes its path from the row's second column; the
// other two make their file in the temporary folder.
enum class Refused { TooLarge, Fifo, Device };
// QTest carries column values in a QVariant, which needs the enum declared as a metatype.
Q_DECLARE_METATYPE(Refused)

void TestOpenSave::open_refusal_then_save_truncates_nothing_data()
{
    QTest::addColumn<Refused>("refused");
    QTest::addColumn<QString>("device");  // for Refused::Device

    QTest::newRow("3 GiB file") << Refused::TooLarge << QString();
    QTest::newRow("fifo without writer") << Refused::Fifo << QString();
    // This device and the next have no end, so reading one until the end of the file would not
    // come back.
    QTest::newRow("/dev/zero") << Refused::Device << QStringLiteral("/dev/zero");
    QTest::newRow("/dev/urandom") << Refused::Device << QStringLiteral("/dev/urandom");
}

// A file the editor refuses to open leaves the window as it was, and the
// Ctrl+S that follows saves the document that is still shown, to its own
// file: the refused file is never written, let alone emptied.
void TestOpenSave::open_refusal_then_save_truncates_nothing()
{
    QFETCH(Refused, refused);
    QFETCH(QString, device);

    EditorFixture f;
    // Shown and active: application keys act only in an active window.
    f.root->show();
    QVERIFY(QTest::qWaitForWindowActive(f.root));
    f.editor->text->setFocus();
    const QString current = f.path(QStringLiteral("current.py"));
    QVERIFY(test_files::put_bytes(current, "current\n"));
    f.open(current);
    const QString title = f.root->windowTitle();
    QString path;
    QString expected;
    switch (refused) {
    case Refused::TooLarge:
        path = f.path(QStringLiteral("huge.txt"));
        // The size is worked out in 64 bits because 3 << 30, which is 3221225472, does not fit in
        // an int. It is shown as 3.0 GiB and lies above the limit of 512 MiB. A sparse file has
        // this size without taking up the disk space.
        QVERIFY(test_files::make_sparse(path, qint64(3) << 30));
        expected = QStringLiteral("ファイルが大きすぎるため開けません（3.0 GiB、上限 512 MiB）: ") + path;
        break;
    case Refused::Fifo:
        path = f.path(QStringLiteral("pipe.txt"));
        // Opening a FIFO for reading waits until a writer comes, and there is none. The unblocker
        // is held around the open below for this case.
        QVERIFY(test_files::make_fifo(path));
        expected = QStringLiteral("通常のファイルではないため開けません: ") + path;
        break;
    case Refused::Device:
        // A system without this device skips the row instead of failing it.
        if (!test_files::is_character_device(device))
            QSKIP("no such device here");
        path = device;
        expected = QStringLiteral("通常のファイルではないため開けません: ") + path;
        break;
    }
    const QFileInfo before(path);
    f.dialogs.shown.clear();

    {
        const test_files::FifoUnblocker unblocker(path);
        f.open(path);
    }

    // The current file was opened and not edited, so no question comes first.
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("open,error"));
    QCOMPARE(f.dialogs.shown.last().title, read_error);
    QCOMPARE(f.dialogs.shown.last().text, expected);
    QCOMPARE(f.content(), QStringLiteral("current\n"));
    QVERIFY(!f.modified());
    QCOMPARE(f.editor->filename, std::optional<QString>(current));
    QCOMPARE(f.editor->language_mode, QStringLiteral("python"));
    QCOMPARE(f.root->windowTitle(), title);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f.dialogs.shown_while_busy, 0);

    // An old time on the current file shows that the save below reached it.
    const QDateTime long_ago(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    {
        // Qt can set a file time only while the file is open. ReadWrite leaves the content in
        // place, where WriteOnly would empty the file.
        QFile file(current);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(long_ago, QFileDevice::FileModificationTime));
    }
    // Sent as a key press and not as a call of save_file(), so the shortcut is tested too after a
    // refused open.
    QTest::keyClick(f.editor->text, Qt::Key_S, Qt::ControlModifier);

    // The same two dialogs as before: the save brought up neither an error nor a request for a
    // name.
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("open,error"));
    QCOMPARE(test_files::file_bytes(current), QByteArray("current\n"));
    // The bytes are the same whether or not the save took place, so the time is what proves that
    // the file was written.
    QVERIFY(QFileInfo(current).lastModified() > long_ago);
    const QFileInfo after(path);
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

void TestOpenSave::undo_after_open_brings_previous_text_back()
{
    EditorFixture f;
    QTest::keyClicks(f.editor->text, QStringLiteral("mine"));
    const QString file = f.path(QStringLiteral("theirs.py"));
    QVERIFY(test_files::put_bytes(file, "theirs\n"));
    // The typed text makes the document changed; No gives it up, yet it must remain in the undo
    // history.
    f.dialogs.answers.enqueue(Answer::No);
    f.open(file);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("theirs.py")));

    // The number of steps is not the point of this test, so it undoes until the text is back. The
    // limit of 10 ends the loop if that does not happen.
    for (int step = 0; step < 10 && f.content() != QLatin1String("mine"); ++step)
        f.editor->text->undo();
    QCOMPARE(f.content(), QStringLiteral("mine"));
    // The text "mine" was not saved anywhere, so undoing back to it must mark the document
    // changed. The name does not go back with the text: the title still says theirs.py, now with
    // the star.
    QVERIFY(f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("theirs.py *")));
}

// A fresh window loads a file without undo commands; Ctrl+Z still empties
// the text area (marked changed, the count following) and Ctrl+Y brings
// the file's text back exactly.
void TestOpenSave::undo_of_an_open_into_a_fresh_window()
{
    EditorFixture f;
    f.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.root));
    const QString file = f.path(QStringLiteral("fresh.py"));
    // The literal is split before "end", as the e would be read as one more hex digit of the
    // escape.
    QVERIFY(test_files::put_bytes(file, "x = 1\n\xF0\x9F\x98\x80 \xE3\x80\x80" "end\n"));
    f.open(file);
    const QString opened = utf16(u"x = 1\n\U0001F600 \u3000end\n");
    QCOMPARE(f.content(), opened);
    // The count is in whole characters, line breaks included: 5 for "x = 1", 1 for the break, the
    // emoji, a space, the wide space, 3 for "end" and the last break make 13. In UTF-16 units it
    // would be 14, as the emoji takes two.
    QVERIFY(f.editor->status_bar->text().contains(QStringLiteral("総文字数: 13")));

    f.editor->text->setFocus();
    // The key goes to the text area, which must have the focus, so this covers the editor's own
    // handling of undo and not just the document's.
    QTest::keyClick(f.editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.content(), QString());
    QVERIFY(f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("fresh.py *")));
    QVERIFY(f.editor->status_bar->text().contains(QStringLiteral("総文字数: 0")));
    QTest::keyClick(f.editor->text, Qt::Key_Z, Qt::ControlModifier);  // nothing further
    QCOMPARE(f.content(), QString());

    QTest::keyClick(f.editor->text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.content(), opened);
    // Redo returns to the state the open left behind, and that state matches the file, so the
    // changed mark goes away again.
    QVERIFY(!f.modified());
    QVERIFY(f.editor->status_bar->text().contains(QStringLiteral("総文字数: 13")));
}

// A file of more than one slice (a million UTF-16 units each), with a line
// longer than a slice, line ends to unify and characters outside the BMP,
// arrives exactly, and one undo takes it all back.
void TestOpenSave::large_file_opens_exactly_undone_in_two_steps()
{
    EditorFixture f;
    QTest::keyClicks(f.editor->text, QStringLiteral("before"));
    // 1100000 characters without a break, more than one slice, so this line cannot be loaded by
    // splitting at line ends alone.
    QByteArray bytes(1100 * 1000, 'z');
    QString expected(1100 * 1000, QLatin1Char('z'));
    // Every third line starts with a plain \n, for i = 0, 3, 6, and the others with \r\n, while
    // the expected text has \n throughout. The breaks stand before the lines, so the file ends
    // without one.
    for (int i = 0; i < 8000; ++i) {
        const QByteArray number = QByteArray::number(i);
        bytes += QByteArray(i % 3 ? "\r\n" : "\n") + "\xF0\x9F\x98\x80 line " + number + " \xE6\x97\xA5";
        // The emoji has four bytes in the file and two units in the text, and the last character
        // three bytes and one unit. Offsets in bytes and in text therefore drift apart line by
        // line, and a mix-up of the two would show.
        expected += utf16(u"\n\U0001F600 line ") + QString::fromLatin1(number) + utf16(u" \u65E5");
    }
    const QString file = f.path(QStringLiteral("big.txt"));
    QVERIFY(test_files::put_bytes(file, bytes));
    // Typing "before" changed the document, so the open asks; the typed text is what the second
    // undo has to bring back.
    f.dialogs.answers.enqueue(Answer::No);

    f.open(file);

    QVERIFY(f.content() == expected);
    QVERIFY(!f.modified());
    // As a removal and an insertion: first empty, then the text before.
    f.editor->text->undo();
    QCOMPARE(f.content(), QString());
    f.editor->text->undo();
    QCOMPARE(f.content(), QStringLiteral("before"));
}

// The open lays a file's lines out only once they are formatted: the long
// line is shown laid out whole with its white space marked, the view can
// scroll across it, and the text area paints again.
void TestOpenSave::long_line_shown_formatted_after_open()
{
    EditorFixture f;
    f.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.root));
    const QString file = f.path(QStringLiteral("long.js"));
    // The unit is 11 characters long, so 3000 of them make a first line of 33000, the length
    // expected below. The short second line makes sure the file has more than the one block.
    QVERIFY(test_files::put_bytes(file, QByteArray("var a = 1; ").repeated(3000) + "\nshort\n"));
    f.open(file);
    // Work that the open left to the event loop has to be finished before the layout is looked at.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    TextArea &text = *f.editor->text;
    QVERIFY(text.updatesEnabled());
    QVERIFY(text.parentWidget()->updatesEnabled());
    const QTextBlock line = text.document()->firstBlock();
    // One layout line holding all 33000 characters: the text is neither wrapped nor cut off.
    QCOMPARE(line.layout()->lineCount(), 1);
    QCOMPARE(line.layout()->lineAt(0).textLength(), 33000);
    // The colours and marks are kept as formats on the layout; an empty list would mean the line
    // was laid out plain.
    QVERIFY(!line.layout()->formats().isEmpty());
    // The scroll range is smaller than the text by about the width of the view, so it is compared
    // with half of the text's width rather than all of it.
    QVERIFY(text.horizontalScrollBar()->maximum() > line.layout()->lineAt(0).naturalTextWidth() / 2);
}

void TestOpenSave::busy_cursor_while_loading()
{
    EditorFixture f;
    const QString file = f.path(QStringLiteral("a.py"));
    QVERIFY(test_files::put_bytes(file, "print(1)\n"));
    QList<int> shapes;
    // Notes the cursor shape at each change of the document, which is when the text is being
    // replaced; -1 stands for no override cursor.
    const auto watch = connect(f.editor->text->document(), &QTextDocument::contentsChanged, this, [&shapes] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
    });

    f.open(file);
    // The list is destroyed before the fixture at the end of the test, so a change signalled while
    // the editor goes away would otherwise write to a dead list.
    disconnect(watch);

    // With no change seen, the loop below would pass without checking anything.
    QVERIFY(!shapes.isEmpty());
    for (const int shape : shapes)
        QCOMPARE(shape, int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestOpenSave::saving_unchanged_gives_same_bytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("final line break") << QByteArray("a\nb\n") << native("a\nb\n");
    // No line feed may be added at the end, although buffer_text() shows one more than the
    // content.
    QTest::newRow("no final line break") << QByteArray("a\nb") << native("a\nb");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFx\n") << native("\xEF\xBB\xBFx\n");
    // The one case where the bytes do change on every platform: mixed line ends are not
    // remembered, and each break is written in the same form.
    QTest::newRow("crlf and lone cr") << QByteArray("a\r\nb\rc\n") << native("a\nb\nc\n");
    QTest::newRow("japanese") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE3\x80\x80\n")
                              << native("\xE6\x97\xA5\xE6\x9C\xAC\xE3\x80\x80\n");
    // QTextDocument::toPlainText() turns the first into an ordinary space and the second into a
    // line feed, so a save built on it would fail this row.
    QTest::newRow("no-break space and line separator")
        << QByteArray("a\xC2\xA0" "b\xE2\x80\xA8" "c\n") << native("a\xC2\xA0" "b\xE2\x80\xA8" "c\n");
    // Seven bytes: a, the NUL, two blanks and three line feeds. Blanks before a line end and empty
    // lines at the end have to survive.
    QTest::newRow("nul and trailing blanks") << QByteArray("a\0  \n\n\n", 7) << native(QByteArray("a\0  \n\n\n", 7));
    // Characters the text area gives a meaning of its own (an object's
    // place, a word joiner inside the text) stay as they are.
    QTest::newRow("object replacement and byte-order mark inside")
        << QByteArray("a\xEF\xBF\xBC" "b\xEF\xBB\xBF" "c\n") << native("a\xEF\xBF\xBC" "b\xEF\xBB\xBF" "c\n");
}

void TestOpenSave::saving_unchanged_gives_same_bytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);

    EditorFixture f;
    const QString file = f.path(QStringLiteral("same.txt"));
    QVERIFY(test_files::put_bytes(file, bytes));
    f.open(file);
    // The document is unchanged here, and the save must write all the same; the row with mixed
    // line ends would otherwise keep its old bytes.
    f.editor->save_file();
    QCOMPARE(test_files::file_bytes(file), saved);
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("open"));
    QVERIFY(!f.modified());
}

void TestOpenSave::save_as_dialog_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("filename");  // empty: untitled
    QTest::addColumn<QString>("default_extension");
    QTest::addColumn<QString>("initial_name");
    QTest::addColumn<QString>("filters");

    QTest::newRow("untitled python") << "python" << "" << ".py" << "untitled.py"
                                     << "Python files|*.py ;; All files|*";
    QTest::newRow("untitled text") << "text" << "" << ".txt" << "untitled.txt"
                                   << "Text files|*.txt ;; All files|*";
    QTest::newRow("untitled javascript") << "javascript" << "" << ".js" << "untitled.js"
                                         << "JavaScript files|*.js ;; All files|*";
    QTest::newRow("untitled cpp") << "cpp" << "" << ".cpp" << "untitled.cpp"
                                  << "C++ files|*.cpp ;; All files|*";
    // The proposed name is the last part of the path, without the folder.
    QTest::newRow("from C:/work/a.py") << "python" << "C:/work/a.py" << ".py" << "a.py"
                                       << "Python files|*.py ;; All files|*";
    // The default extension comes from the mode and the name from the file, so the two need not
    // agree: .c beside x.h here, and .html beside x.h in the next row.
    QTest::newRow("header in c mode") << "c" << "/src/x.h" << ".c" << "x.h"
                                      << "C files|*.c ;; All files|*";
    QTest::newRow("header in html mode") << "html" << "/src/x.h" << ".html" << "x.h"
                                         << "HTML files|*.html ;; All files|*";
    QTest::newRow("file of another mode") << "html" << "/tmp/notes.txt" << ".html" << "notes.txt"
                                          << "HTML files|*.html ;; All files|*";
}

// The save-as request, as the file types make it and as the editor's dialog
// gets it; cancelling the dialog changes nothing.
void TestOpenSave::save_as_dialog()
{
    QFETCH(QString, mode);
    QFETCH(QString, filename);
    QFETCH(QString, default_extension);
    QFETCH(QString, initial_name);
    QFETCH(QString, filters);
    // The title is the same for all rows, so it is added here and not in the table.
    const QString expected = QStringList{QStringLiteral("名前を付けて保存"), default_extension, initial_name, filters}
                                 .join(QStringLiteral(", "));
    // An untitled document has no file name at all, which is not the same as an empty one.
    const std::optional<QString> file = filename.isEmpty() ? std::nullopt : std::optional<QString>(filename);
    QCOMPARE(request_text(FileTypes::save_as_request(mode, file)), expected);

    EditorFixture f;
    f.editor->change_language(mode);
    // Set directly, with no such file on disk: the dialog is cancelled, so the path is neither
    // read nor written and serves just to propose a name.
    f.editor->filename = file;
    // A changed document, so the check below can tell that a cancelled dialog does not clear the
    // flag.
    QTest::keyClicks(f.editor->text, QStringLiteral("x"));
    const QString title = f.root->windowTitle();

    // No path has been queued, so the dialog comes back cancelled.
    f.editor->save_file_as();

    QCOMPARE(f.dialogs.kinds(), QStringLiteral("save"));
    QCOMPARE(request_text(f.dialogs.save_requests.first()), expected);
    QCOMPARE(f.editor->filename, file);
    QCOMPARE(f.editor->language_mode, mode);
    QVERIFY(f.modified());
    QCOMPARE(f.root->windowTitle(), title);
}

void TestOpenSave::save_as_extension_sets_mode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode_after");

    // Saving as .h, .cc, .hpp or .htm says nothing about the mode, as these are in the opening
    // table alone; html stays in force. An extension from the saving table switches the mode, in
    // upper case too.
    QTest::newRow("x.h keeps the mode") << QStringLiteral("x.h") << QStringLiteral("html");
    QTest::newRow("x.TXT switches to text") << QStringLiteral("x.TXT") << QStringLiteral("text");
    QTest::newRow("x.cc keeps the mode") << QStringLiteral("x.cc") << QStringLiteral("html");
    QTest::newRow("x.hpp keeps the mode") << QStringLiteral("x.hpp") << QStringLiteral("html");
    QTest::newRow("x.htm keeps the mode") << QStringLiteral("x.htm") << QStringLiteral("html");
    QTest::newRow("x.js switches to javascript") << QStringLiteral("x.js") << QStringLiteral("javascript");
    QTest::newRow("x.cpp switches to cpp") << QStringLiteral("x.cpp") << QStringLiteral("cpp");
    QTest::newRow("no extension keeps the mode") << QStringLiteral("README") << QStringLiteral("html");
}

void TestOpenSave::save_as_extension_sets_mode()
{
    QFETCH(QString, name);
    QFETCH(QString, mode_after);

    EditorFixture f;
    // A mode that none of the switching rows lead to, so a switch is visible in each of them.
    f.editor->change_language(QStringLiteral("html"));
    QTest::keyClicks(f.editor->text, QStringLiteral("<p>"));
    const QString file = f.path(name);
    f.dialogs.save_paths.enqueue(file);

    f.editor->save_file_as();

    QCOMPARE(f.editor->language_mode, mode_after);
    QCOMPARE(f.editor->filename, std::optional<QString>(file));
    // Just the typed characters, without the line feed that buffer_text() adds.
    QCOMPARE(test_files::file_bytes(file), QByteArray("<p>"));
    QVERIFY(!f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name));
    QVERIFY(f.editor->status_bar->text().startsWith(file + QStringLiteral("  |  ")));

    // Opening the same name takes the opening table.
    f.open(file);
    // Three names now get another mode than the save left: x.h becomes c, and x.cc and x.hpp
    // become cpp. For x.htm the opening table gives html, which was already set, and README has no
    // extension, so the mode stays.
    QCOMPARE(f.editor->language_mode,
             name == QLatin1String("x.h") ? QStringLiteral("c")
             : name == QLatin1String("x.cc") || name == QLatin1String("x.hpp") ? QStringLiteral("cpp")
                                                                                : mode_after);
}

void TestOpenSave::save_of_untitled_cancelled()
{
    EditorFixture f;
    QTest::keyClicks(f.editor->text, QStringLiteral("keep me"));

    // Without a file name a plain save has to ask for one, so it goes on as a save-as.
    f.editor->save_file();

    QCOMPARE(f.dialogs.kinds(), QStringLiteral("save"));
    QVERIFY(!f.editor->filename);
    QVERIFY(f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題 *")));
    // The folder is still empty: a cancelled save leaves no file behind, not even a temporary one.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The ways a write is made to fail. In DocumentBecameFolder and ReadOnlyFolder it is a plain save
// to the known name; in the others it is a save-as to a chosen path.
enum class SaveFault { DocumentBecameFolder, SaveAsOntoFolder, SaveAsUntitledOntoFolder, FullDevice, Fifo, ReadOnlyFolder };
Q_DECLARE_METATYPE(SaveFault)

void TestOpenSave::save_failure_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<QString>("reason");

    // Shared by the device and the FIFO. The full device gives this message and not the one for a
    // full disk, so the kind of file is checked before anything is written.
    const QString not_regular = QStringLiteral("通常のファイルではないため保存できません");
    QTest::newRow("save: the file became a folder") << SaveFault::DocumentBecameFolder << system_error::reason(EISDIR);
    QTest::newRow("save as: onto a folder") << SaveFault::SaveAsOntoFolder << system_error::reason(EISDIR);
    QTest::newRow("save as untitled: onto a folder")
        << SaveFault::SaveAsUntitledOntoFolder << system_error::reason(EISDIR);
    QTest::newRow("save as: full device") << SaveFault::FullDevice << not_regular;
    QTest::newRow("save as: fifo without reader") << SaveFault::Fifo << not_regular;
    QTest::newRow("save: folder and file without write permission")
        << SaveFault::ReadOnlyFolder << system_error::reason(EACCES);
}

// A failed write shows "保存エラー" with the system's reason, keeps the old
// file, leaves the document changed under its previous name, and a later
// save still goes to that name.
void TestOpenSave::save_failure()
{
    QFETCH(SaveFault, fault);
    QFETCH(QString, reason);

    EditorFixture f;
    const QDir dir(f.dir.path());
    // The temporary folder must be open to all, since ReadOnlyFolder goes on without root's rights
    // and is meant to fail at "sub" and the file in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    // QVERIFY and QSKIP return from the test early. The guard gives "sub" its write right back in
    // that case too, and it runs before the fixture is destroyed, as it was made later; the file
    // in a read-only folder could not be removed.
    const auto restore = qScopeGuard([&dir] {
        QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFile::Permissions(0x7755));
    });
    const QString file = dir.filePath(QStringLiteral("sub/doc.py"));
    QVERIFY(test_files::put_bytes(file, "old\n"));
    QVERIFY(dir.mkdir(QStringLiteral("folder.txt")));
    // Left unopened in this one case, the document is untitled: its file name has no value, and it
    // must have none after the failure either.
    if (fault != SaveFault::SaveAsUntitledOntoFolder)
        f.open(file);
    QTest::keyClicks(f.editor->text, QStringLiteral("new"));
    // Name, title and text are noted just before the failing save, to be compared after it.
    const std::optional<QString> filename = f.editor->filename;
    const QString title = f.root->windowTitle();
    const QString text = f.content();
    f.dialogs.shown.clear();

    QString failed_path;
    switch (fault) {
    case SaveFault::DocumentBecameFolder:
        // The file is moved away and a folder takes its path, so a save to the known name now
        // meets a folder, without any dialog to choose it.
        QVERIFY(QFile::rename(file, dir.filePath(QStringLiteral("doc.py.moved"))));
        QVERIFY(dir.mkdir(QStringLiteral("sub/doc.py")));
        failed_path = file;
        f.editor->save_file();
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("error"));
        break;
    case SaveFault::SaveAsOntoFolder:
    case SaveFault::SaveAsUntitledOntoFolder:
        failed_path = dir.filePath(QStringLiteral("folder.txt"));
        f.dialogs.save_paths.enqueue(failed_path);
        f.editor->save_file_as();
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("save,error"));
        // The mode follows the chosen name even though the write failed.
        QCOMPARE(f.editor->language_mode, QStringLiteral("text"));
        break;
    case SaveFault::FullDevice:
        // The helper gives an empty path where there is no such device.
        failed_path = test_files::full_device(dir.path());
        if (failed_path.isEmpty())
            QSKIP("no full device here");
        f.dialogs.save_paths.enqueue(failed_path);
        f.editor->save_file_as();
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("save,error"));
        // The path must still be the device. A save that put a new file in its place would have
        // turned it into an ordinary one.
        QVERIFY(test_files::is_character_device(failed_path));
        break;
    case SaveFault::Fifo: {
        failed_path = dir.filePath(QStringLiteral("pipe.txt"));
        QVERIFY(test_files::make_fifo(failed_path));
        // Writing to a FIFO without a reader can wait for ever, so the unblocker is held until the
        // end of this case. The braces around the case give it that lifetime.
        const test_files::FifoUnblocker unblocker(failed_path);
        f.dialogs.save_paths.enqueue(failed_path);
        f.editor->save_file_as();
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("save,error"));
        QVERIFY(!QFileInfo(failed_path).isFile());
        break;
    }
    case SaveFault::ReadOnlyFolder: {
        // (A writable file in such a folder is saved in place.)
        QVERIFY(QFile::setPermissions(file, QFile::Permissions(0x4444)));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFile::Permissions(0x5555)));
        failed_path = file;
        // Comes after the changes of permissions, which need the owner's or root's rights. It ends
        // with the case, so the permissions can be set back further down, and by the guard if the
        // row is skipped.
        UnprivilegedScope unprivileged;
        if (!unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        f.editor->save_file();
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("error"));
        break;
    }
    }

    QCOMPARE(f.dialogs.shown.last().title, save_error);
    // The reason belongs to the row, but the path is known only here: the document's own for a
    // plain save, the chosen one for a save-as.
    QCOMPARE(f.dialogs.shown.last().text, system_error::describe(reason, failed_path));
    QVERIFY(f.modified());
    QCOMPARE(f.content(), text);
    // A failed save-as must not take on the chosen name, although it has already taken on the
    // mode.
    QCOMPARE(f.editor->filename, filename);
    QCOMPARE(f.root->windowTitle(), title);
    // In the excepted case a folder stands at this path, so there are no bytes to compare.
    if (fault != SaveFault::DocumentBecameFolder)
        QCOMPARE(test_files::file_bytes(file), QByteArray("old\n"));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f.dialogs.shown_while_busy, 0);

    // The next save goes where the title says.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFile::Permissions(0x7755)));
    QVERIFY(QFile::setPermissions(file, QFile::Permissions(0x6644)));
    // Not possible for the untitled document, which has no name to save to, nor where a folder
    // still stands in the way.
    if (filename && fault != SaveFault::DocumentBecameFolder) {
        f.editor->save_file();
        // For the opened file this is "old\nnew"; after a failed save-as it also proves that the
        // save went to the previous name and not to the chosen one.
        QCOMPARE(test_files::file_bytes(*filename), text.toUtf8());
        QVERIFY(!f.modified());
    }
}

// Half of a surrogate pair alone has no UTF-8 bytes: Qt wrote '?' for it
// and called the save done. Nothing is written; the place is told.
void TestOpenSave::save_refuses_half_a_character()
{
    EditorFixture f;
    const QString file = f.path(QStringLiteral("doc.py"));
    QVERIFY(test_files::put_bytes(file, "old\n"));
    f.open(file);
    QTest::keyClicks(f.editor->text, QStringLiteral("new"));
    QTextCursor cursor = f.editor->text->textCursor();
    cursor.insertText(QString(QChar(0xDE00)) + QStringLiteral("😀"));
    const QString text = f.content();
    f.dialogs.shown.clear();

    f.editor->save_file();
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("error"));
    QCOMPARE(f.dialogs.shown.last().title, save_error);
    QCOMPARE(f.dialogs.shown.last().text,
             QStringLiteral("対になっていないサロゲート（文字の半分）を含むため保存できません（行 2, 列 4）: ") + file);
    // The old bytes are intact, so the check comes before the file is opened for writing or
    // emptied.
    QCOMPARE(test_files::file_bytes(file), QByteArray("old\n"));
    QVERIFY(f.modified());
    QCOMPARE(f.content(), text);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("doc.py *")));

    // Without it, the save goes through.
    cursor.setPosition(cursor.position() - 3);
    // After the insertion the cursor stood at 10: 4 for "old\n", 3 for "new", 1 for the lone half
    // and 2 for the emoji. Going back 3 puts it at 7, right before the half, so one deletion
    // removes that and leaves the emoji whole.
    cursor.deleteChar();
    f.editor->save_file();
    QCOMPARE(test_files::file_bytes(file), test_files::native("old\nnew😀"));
    QVERIFY(!f.modified());
}

void TestOpenSave::save_through_symbolic_link()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are a Unix test here");
#endif
    EditorFixture f;
    const QDir dir(f.dir.path());
    QVERIFY(dir.mkdir(QStringLiteral("real")));
    const QString target = dir.filePath(QStringLiteral("real/target.py"));
    const QString link = dir.filePath(QStringLiteral("link.py"));
    QVERIFY(test_files::put_bytes(target, "old\n"));
    // The execute right is one that a newly made file would not have, so a save that replaces the
    // file without carrying its mode over is noticed.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The link holds a relative path, which counts from the link's own folder; symLinkTarget()
    // below gives it back as a full path.
    QVERIFY(QFile::link(QStringLiteral("real/target.py"), link));

    f.open(link);
    // The title and the file name follow the path that was opened, not the file the link leads to.
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("link.py")));
    QTest::keyClicks(f.editor->text, QStringLiteral("new"));
    f.editor->save_file();

    QVERIFY(!f.modified());
    // Moving a finished file onto the link's path would replace the link and leave the target with
    // its old text. The link must remain and the target get the new bytes.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(test_files::file_bytes(target), QByteArray("old\nnew"));
    // The mask leaves out the second digit, which in Qt tells what the current user may do, and
    // compares owner, group and other.
    QCOMPARE(QFileInfo(target).permissions() & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Nothing but the link and the folder: no temporary file of the save is left beside the link.
    QCOMPARE(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
             (QStringList{QStringLiteral("link.py"), QStringLiteral("real")}));
}

// The tests create widgets, so they need the full application object and not the core one.
QTEST_MAIN(TestOpenSave)
#include "tst_open_save.moc"
