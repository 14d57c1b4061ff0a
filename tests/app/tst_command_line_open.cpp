/*
 * Calls the editor's entry point for a file named at start-up and checks the document, its file
 * name, language mode, window title, cursor and dialogs. A path can end in three ways: the file is
 * loaded, a name that does not exist yet is taken for an empty document, or an error is shown and
 * the document stays untitled. Each test builds its own fixture with its own folder, so rows share
 * no files. The working folder belongs to the whole process, so the tests that change it for a
 * relative path put it back right after the call.
 */
#include <QtTest>

#include <QTextBlock>
#include <QTextDocument>

#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "view/text_area.h"

#include <limits>

namespace {

// Title of the error dialog, the same for a file that cannot be read and for a name that cannot be
// decoded.
const QString read_error = QStringLiteral("読み込みエラー");

// "line 1" ... "line N", each on its own line, no line break after the last.
QByteArray numbered_lines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "line " + QByteArray::number(i) + (i < count ? "\n" : "");
    return bytes;
}

}  // namespace

// The file named on the command line, opened once the window is shown.
class TestCommandLineOpen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opens_like_the_open_dialog_data();
    void opens_like_the_open_dialog();
    void missing_file_is_a_new_document_of_that_name();
    void unreadable_file_leaves_untitled_document_data();
    void unreadable_file_leaves_untitled_document();
    void cursor_goes_to_the_line_data();
    void cursor_goes_to_the_line();
    void folders_resolve_as_the_system_resolves_them_data();
    void folders_resolve_as_the_system_resolves_them();
    void unreadable_name_is_refused();
};

void TestCommandLineOpen::opens_like_the_open_dialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");

    QTest::newRow("Python") << "tool.py" << "python";
    QTest::newRow("JavaScript") << "app.js" << "javascript";
    QTest::newRow("C header") << "api.h" << "c";
    QTest::newRow("text") << QStringLiteral("メモ.txt") << "text";
    // With no extension to go by, the mode stays at Python, the one an untitled document has.
    QTest::newRow("unknown extension keeps the mode") << "Makefile" << "python";
}

void TestCommandLineOpen::opens_like_the_open_dialog()
{
    QFETCH(QString, name);
    QFETCH(QString, mode);

    EditorFixture f;
    const QString file = f.path(name);
    QVERIFY(test_files::put_bytes(file, "a\r\nb\n"));  // CR LF as the strict read unifies it
    f.editor->open_from_command_line(file);

    QCOMPARE(f.content(), QStringLiteral("a\nb\n"));
    QCOMPARE(f.editor->filename, std::optional<QString>(file));
    QCOMPARE(f.editor->language_mode, mode);
    QVERIFY(!f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name));
    QCOMPARE(f.dialogs.kinds(), QString());
}

// The path becomes the document's name; nothing is written until the first
// save, which then needs no dialog.
void TestCommandLineOpen::missing_file_is_a_new_document_of_that_name()
{
    EditorFixture f;
    const QString file = f.path(QStringLiteral("new.cpp"));
    // Given relative to the working folder, kept absolute.
    const QString old_folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.dir.path()));
    f.editor->open_from_command_line(QStringLiteral("new.cpp"), 40);
    QVERIFY(QDir::setCurrent(old_folder));

    QVERIFY(!QFile::exists(file));
    QCOMPARE(f.editor->filename, std::optional<QString>(file));
    QCOMPARE(f.editor->language_mode, QStringLiteral("cpp"));
    QCOMPARE(f.content(), QString());
    QVERIFY(!f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("new.cpp")));

    QTest::keyClicks(f.editor->text, QStringLiteral("int x;"));
    // The name was taken at opening, so this save creates the file directly. The empty dialog list
    // at the end covers both the opening and the save.
    QTest::keyClick(f.editor->text, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test_files::file_bytes(file), test_files::native("int x;"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("new.cpp")));
    QCOMPARE(f.dialogs.kinds(), QString());
}

void TestCommandLineOpen::unreadable_file_leaves_untitled_document_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message_part");

    QTest::newRow("not UTF-8") << "latin1" << QStringLiteral("UTF-8として読み込めませんでした。");
    QTest::newRow("a folder") << "folder" << QStringLiteral("folder.py");
    QTest::newRow("a link to nothing") << "dangling" << QStringLiteral("dangling.py");
}

void TestCommandLineOpen::unreadable_file_leaves_untitled_document()
{
    QFETCH(QString, kind);
    QFETCH(QString, message_part);

    EditorFixture f;
    QString path;
    if (kind == QLatin1String("latin1")) {
        path = f.path(QStringLiteral("latin1.txt"));
        // In UTF-8 the byte E9 starts a three-byte sequence, but a line break follows it, so a
        // strict decoder has to reject the file.
        QVERIFY(test_files::put_bytes(path, "caf\xe9\n"));
    } else if (kind == QLatin1String("folder")) {
        path = f.path(QStringLiteral("folder.py"));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder.py")));
    } else {
        path = f.path(QStringLiteral("dangling.py"));
        // The target is never created. QFile::exists() follows links and returns false for this
        // path, so that check alone would take it for a missing file and start a new document of
        // that name.
        QVERIFY(QFile::link(f.path(QStringLiteral("gone.py")), path));
    }
    f.editor->open_from_command_line(path, 3);

    QCOMPARE(f.dialogs.kinds(), QStringLiteral("error"));
    QCOMPARE(f.dialogs.shown.last().title, read_error);
    QVERIFY2(f.dialogs.shown.last().text.contains(message_part), qPrintable(f.dialogs.shown.last().text));
    QCOMPARE(f.editor->filename, std::nullopt);
    QCOMPARE(f.content(), QString());
    // The row with the .txt file tells the most here: had the mode been set from the name before
    // the read failed, it would be "text".
    QCOMPARE(f.editor->language_mode, QStringLiteral("python"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));
    // Nothing was made at the dangling link's target.
    QVERIFY(!QFile::exists(f.path(QStringLiteral("gone.py"))));
}

void TestCommandLineOpen::cursor_goes_to_the_line_data()
{
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("block");   // the cursor's line, from 0
    QTest::addColumn<int>("column");

    QTest::newRow("line 120") << qint64(120) << 119 << 0;
    QTest::newRow("first line") << qint64(1) << 0 << 0;
    QTest::newRow("last line") << qint64(300) << 299 << 0;
    QTest::newRow("0 goes to line 1") << qint64(0) << 0 << 0;
    QTest::newRow("negative goes to line 1") << qint64(-7) << 0 << 0;
    QTest::newRow("beyond the end: end of the last line") << qint64(301) << 299 << 8;
    // Guards against narrowing the number to int: the low 32 bits of this value are all ones,
    // which reads as -1 and would send the cursor to the first line instead of the last.
    QTest::newRow("far beyond the end") << std::numeric_limits<qint64>::max() << 299 << 8;
}

// Cursor at the start of the line and the line on screen, in a window that
// is shown and laid out as at start-up.
void TestCommandLineOpen::cursor_goes_to_the_line()
{
    QFETCH(qint64, line);
    QFETCH(int, block);
    QFETCH(int, column);

    EditorFixture f;
    const QString file = f.path(QStringLiteral("big.py"));
    QVERIFY(test_files::put_bytes(file, numbered_lines(300)));
    // The window is shown before the file is opened, because scrolling to the caret needs a
    // viewport that has its real size.
    f.root->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.root));
    f.editor->open_from_command_line(file, line);

    const QTextCursor cursor = f.editor->text->textCursor();
    QCOMPARE(cursor.blockNumber(), block);
    QCOMPARE(cursor.positionInBlock(), column);
    QVERIFY(!cursor.hasSelection());
    QVERIFY(!f.modified());
    // Lets layout and scrolling that are still queued take place before the caret's position is
    // read.
    QCoreApplication::processEvents();
    const QRect caret = f.editor->text->cursorRect();
    // cursorRect() is in viewport coordinates, so a caret that was set but not scrolled to lies
    // outside this rectangle.
    QVERIFY2(f.editor->text->viewport()->rect().contains(caret),
             qPrintable(QStringLiteral("caret at y %1, viewport height %2")
                            .arg(caret.y())
                            .arg(f.editor->text->viewport()->height())));
}

// work/link -> ../real/dir, with real/target.txt and a decoy work/target.txt:
// "link/../target.txt" is real/target.txt to the system. Reading the
// path's text alone gave the decoy, and a save wrote to it.
void TestCommandLineOpen::folders_resolve_as_the_system_resolves_them_data()
{
    QTest::addColumn<QString>("given");      // from inside work/
    QTest::addColumn<QString>("expected");   // relative to the test folder
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("dot-dot after a link to a folder") << "link/../target.txt" << "real/target.txt" << QByteArray("REAL");
    // "@" stands for the test folder, whose path is known only when the row runs.
    QTest::newRow("the same, absolute") << "@/work/link/../target.txt" << "real/target.txt" << QByteArray("REAL");
    QTest::newRow("a new file there") << "link/../new.txt" << "real/new.txt" << QByteArray();
    QTest::newRow("a link to a file stays the link") << "file_link.txt" << "work/file_link.txt"
                                                      << QByteArray("REAL");
    // Here the decoy is the right file: no link is involved, so the name means the one in the
    // working folder.
    QTest::newRow("plain relative name") << "target.txt" << "work/target.txt" << QByteArray("DECOY");
}

void TestCommandLineOpen::folders_resolve_as_the_system_resolves_them()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QFETCH(QByteArray, content);

    EditorFixture f;
    // The temporary folder may itself be reached through a link. Its canonical path is used so
    // that the expected names can equal the resolved ones the editor keeps.
    QDir top(QDir(f.dir.path()).canonicalPath());
    QVERIFY(top.mkpath(QStringLiteral("real/dir")));
    QVERIFY(top.mkpath(QStringLiteral("work")));
    // A relative link target counts from the folder that holds the link, so this leads from work/
    // to real/dir, and ".." after it is real/.
    QVERIFY(QFile::link(QStringLiteral("../real/dir"), top.filePath(QStringLiteral("work/link"))));
    QVERIFY(QFile::link(QStringLiteral("../real/target.txt"), top.filePath(QStringLiteral("work/file_link.txt"))));
    QVERIFY(test_files::put_bytes(top.filePath(QStringLiteral("real/target.txt")), "REAL"));
    QVERIFY(test_files::put_bytes(top.filePath(QStringLiteral("work/target.txt")), "DECOY"));
    given.replace(QLatin1Char('@'), top.path());

    const QString old_folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(top.filePath(QStringLiteral("work"))));
    f.editor->open_from_command_line(given);
    QVERIFY(QDir::setCurrent(old_folder));

    QCOMPARE(f.dialogs.kinds(), QString());
    QCOMPARE(f.editor->filename, std::optional<QString>(top.filePath(expected)));
    QCOMPARE(f.content(), QString::fromUtf8(content));
    // The "+" is expected after the content, so opening without a line number has to leave the
    // cursor at the end of the text.
    QTest::keyClicks(f.editor->text, QStringLiteral("+"));
    QTest::keyClick(f.editor->text, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test_files::file_bytes(top.filePath(expected)), test_files::native(content + "+"));
    // Only the expected name "work/file_link.txt" contains "link". Saving must write through that
    // link and keep it, not put a plain file in its place.
    QCOMPARE(QFileInfo(top.filePath(expected)).isSymLink(), expected.contains(QLatin1String("link")));
    // Skipped for names under work/, since in the plain relative row the decoy is the very file
    // that was saved.
    if (!expected.startsWith(QLatin1String("work/")))
        QCOMPARE(test_files::file_bytes(top.filePath(QStringLiteral("work/target.txt"))), QByteArray("DECOY"));
}

void TestCommandLineOpen::unreadable_name_is_refused()
{
    EditorFixture f;
    // U+FFFD is the character a decoder puts where bytes could not be converted, so this name no
    // longer leads to the file the user meant.
    const QString path = f.path(QStringLiteral("caf\uFFFD.txt"));
    f.editor->refuse_file_name(path);

    QCOMPARE(f.dialogs.kinds(), QStringLiteral("error"));
    QCOMPARE(f.dialogs.shown.last().title, read_error);
    QCOMPARE(f.dialogs.shown.last().text,
             QStringLiteral("ファイル名をこのシステムの文字コードで読めないため開けません: ") + path);
    QCOMPARE(f.editor->filename, std::nullopt);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));
    // Refusing only reports: no file may appear under the damaged name.
    QVERIFY(QDir(f.dir.path()).isEmpty());
}

QTEST_MAIN(TestCommandLineOpen)
#include "tst_command_line_open.moc"
