/*
 * Drives a real editor through typing, saving, undoing, opening, starting anew and closing, and
 * checks what the user would see and could lose. Each test builds its own EditorFixture, queues
 * the answers and paths its dialogs are to give, triggers the action, then compares the recorded
 * dialogs with the text, flag, file name, title and bytes on disk. The queues must be filled
 * before the action, because the dialogs are answered while it runs. Tests that close the window
 * also deliver its pending deletion before they look at f.root.
 */
#include <QtTest>

#include <QLabel>

#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "support/utf16_literal.h"
#include "view/text_area.h"

using Answer = Dialogs::Answer;
// Needed for the Answer columns below, whose values travel from table to test inside a QVariant.
Q_DECLARE_METATYPE(Dialogs::Answer)

namespace {

// Title and text of the discard question, compared exactly by discard_question() and answers(); a
// change of wording in the editor must be repeated here.
const QString question_title = QStringLiteral("確認");
const QString question_text = QStringLiteral("変更が保存されていません。保存しますか？");

}  // namespace

// The modified flag, the title and the discard question before new, open
// and close, on a real editor with scripted dialogs.
class TestDocumentLifecycle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void state_table_data();
    void state_table();
    void marker_follows_edits_and_saves();
    void title_report_follows_flag_data();
    void title_report_follows_flag();
    void undo_to_saved_text_drops_marker_data();
    void undo_to_saved_text_drops_marker();
    void discard_question_data();
    void discard_question();
    void answers_data();
    void answers();
    void yes_keeps_unflagged_text_when_save_as_is_cancelled();
    void new_file_resets_mode_only();
    void undo_after_new_brings_text_back();
    void close_request_of_the_window_data();
    void close_request_of_the_window();
};

void TestDocumentLifecycle::state_table_data()
{
    // All four combinations of the two switches; the name and the " *" marker must vary
    // independently of each other.
    QTest::addColumn<bool>("from_file");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("title_end");

    QTest::newRow("untitled, unchanged") << false << false << QStringLiteral("無題");
    QTest::newRow("untitled, changed") << false << true << QStringLiteral("無題 *");
    QTest::newRow("from a file, unchanged") << true << false << QStringLiteral("notes.py");
    QTest::newRow("from a file, changed") << true << true << QStringLiteral("notes.py *");
}

void TestDocumentLifecycle::state_table()
{
    QFETCH(bool, from_file);
    QFETCH(bool, changed);
    QFETCH(QString, title_end);

    EditorFixture f;
    const QString file = f.path(QStringLiteral("notes.py"));
    // Written in the untitled rows as well, where it is simply never opened.
    QVERIFY(test_files::put_bytes(file, "print(1)\n"));
    if (from_file)
        f.open(file);
    if (changed)
        QTest::keyClicks(f.editor->text, QStringLiteral("x"));

    QCOMPARE(f.root->windowTitle(), EditorFixture::title(title_end));
    QCOMPARE(f.modified(), changed);
    QCOMPARE(f.editor->filename, from_file ? std::optional<QString>(file) : std::nullopt);
    // f.open() goes through the open dialog, so that one entry is expected; typing must not bring
    // up a dialog.
    QCOMPARE(f.dialogs.kinds(), QString::fromLatin1(from_file ? "open" : ""));
}

void TestDocumentLifecycle::marker_follows_edits_and_saves()
{
    EditorFixture f;
    const QString file = f.path(QStringLiteral("a.txt"));
    QTest::keyClicks(f.editor->text, QStringLiteral("a"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題 *")));
    QTest::keyClicks(f.editor->text, QStringLiteral("bc"));
    // Leaves "ab", the bytes expected in the file after the save. The title is compared again to
    // show that further edits neither repeat nor drop the marker.
    QTest::keyClick(f.editor->text, Qt::Key_Backspace);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題 *")));

    // The document has no name yet, so this save asks for one and takes the queued path.
    f.dialogs.save_paths.enqueue(file);
    f.editor->save_file();
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("a.txt")));
    QVERIFY(!f.modified());
    // Exactly the typed characters: saving adds no final line feed.
    QCOMPARE(test_files::file_bytes(file), QByteArray("ab"));

    QTest::keyClicks(f.editor->text, QStringLiteral("d"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("a.txt *")));
    f.editor->save_file();  // now without a dialog
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("a.txt")));
    QCOMPARE(test_files::file_bytes(file), QByteArray("abd"));
    // One entry for two saves: the second went straight to the name learned from the first.
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("save"));
}

void TestDocumentLifecycle::title_report_follows_flag_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("title_end");

    QTest::newRow("flag set: marker") << true << QStringLiteral("other.py *");
    QTest::newRow("flag clear: no marker") << false << QStringLiteral("other.py");
}

// The flag's report rewrites the title whichever way the flag went, and
// never touches the flag.
void TestDocumentLifecycle::title_report_follows_flag()
{
    QFETCH(bool, flag);
    QFETCH(QString, title_end);

    EditorFixture f;
    // Keeps the document's modificationChanged signal from reaching the editor, so the title can
    // only come from the direct call below. It holds until the end of the test.
    const QSignalBlocker quiet(f.editor->text->document());
    f.editor->text->document()->setModified(flag);
    // Nothing is opened, so the path need not exist; the title is expected to show just its last
    // part.
    f.editor->filename = QStringLiteral("/somewhere/other.py");
    f.editor->_on_text_modified();
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(title_end));
    QCOMPARE(f.modified(), flag);
}

void TestDocumentLifecycle::undo_to_saved_text_drops_marker_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("name");  // the title's name

    // Three ways to reach a clean state, each of which must be remembered as the point where undo
    // clears the flag.
    QTest::newRow("fresh untitled document") << "fresh" << QStringLiteral("無題");
    QTest::newRow("opened file") << "opened" << QStringLiteral("kept.py");
    QTest::newRow("saved under a name") << "saved" << QStringLiteral("kept.py");
}

// Ctrl+Z back to the text last saved (or opened, or started with) clears
// the flag, and the marker goes with it; Ctrl+Y brings both back. The title
// then tells the truth: new asks nothing while it shows no marker.
void TestDocumentLifecycle::undo_to_saved_text_drops_marker()
{
    QFETCH(QString, origin);
    QFETCH(QString, name);

    EditorFixture f;
    const QString file = f.path(QStringLiteral("kept.py"));
    QVERIFY(test_files::put_bytes(file, "print(1)\n"));
    if (origin == QLatin1String("opened"))
        f.open(file);
    // Here the clean state lies in the middle of the undo history: the typing before the save can
    // be undone too, and that would lead past the saved text.
    if (origin == QLatin1String("saved")) {
        QTest::keyClicks(f.editor->text, QStringLiteral("a = 1"));
        f.dialogs.save_paths.enqueue(file);
        f.editor->save_file();
    }
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name));

    // The line break and the letter are separate undo steps, so two Ctrl+Z are needed to return to
    // the clean text.
    QTest::keyClick(f.editor->text, Qt::Key_Return);
    QTest::keyClicks(f.editor->text, QStringLiteral("x"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name + QStringLiteral(" *")));
    QTest::keyClick(f.editor->text, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.editor->text, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name));

    // Redoes the first of the two steps, the line break, which is enough to differ from the clean
    // text; one Ctrl+Z then takes it back.
    QTest::keyClick(f.editor->text, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.modified());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name + QStringLiteral(" *")));
    QTest::keyClick(f.editor->text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(name));

    // No answer is queued, and the count is taken before and after, so what matters is that
    // new_file() adds no question of its own.
    const int questions = f.dialogs.count(QStringLiteral("question"));
    f.editor->new_file();
    QCOMPARE(f.dialogs.count(QStringLiteral("question")), questions);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));
}

void TestDocumentLifecycle::discard_question_data()
{
    // The rows follow one rule: ask when the flag is set, or when an untitled text holds anything
    // but white space. A file's text with a clear flag is on disk already and can go.
    QTest::addColumn<bool>("from_file");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("asks");

    QTest::newRow("untitled empty") << false << QString() << false << false;
    QTest::newRow("untitled blanks and line breaks") << false << QStringLiteral("  \n\t\n ") << false << false;
    QTest::newRow("untitled ideographic space") << false << utf16(u"\u3000\u3000") << false << false;
    // No-break space, em space, line separator and next line all count as white space, although
    // none of them is ASCII.
    QTest::newRow("untitled other unicode spaces") << false << utf16(u"\u00A0\u2003\u2028\u0085") << false
                                                   << false;
    QTest::newRow("untitled one letter") << false << QStringLiteral("x") << false << true;
    QTest::newRow("untitled letter among blanks") << false << QStringLiteral("  \n x \n") << false << true;
    // This and the zero-width space are invisible but are not white space in Unicode, so they
    // count as text that could be lost.
    QTest::newRow("untitled byte-order mark") << false << utf16(u"\uFEFF") << false << true;
    QTest::newRow("untitled zero-width space") << false << utf16(u"\u200B") << false << true;
    // The flag is enough by itself: blanks, or even nothing, are asked about once the user has
    // changed the document.
    QTest::newRow("untitled blanks with flag set") << false << QStringLiteral("   ") << true << true;
    QTest::newRow("untitled empty with flag set") << false << QString() << true << true;
    QTest::newRow("from a file, unchanged") << true << QStringLiteral("print(1)\n") << false << false;
    QTest::newRow("from a file, changed") << true << QStringLiteral("print(1)\n") << true << true;
}

// new_file asks exactly when the document has something to lose; Cancel
// then leaves everything as it was.
void TestDocumentLifecycle::discard_question()
{
    QFETCH(bool, from_file);
    QFETCH(QString, content);
    QFETCH(bool, flag);
    QFETCH(bool, asks);

    EditorFixture f;
    if (from_file) {
        const QString file = f.path(QStringLiteral("a.py"));
        QVERIFY(test_files::put_bytes(file, content.toUtf8()));
        f.open(file);
    } else {
        f.editor->text->setPlainText(content);
    }
    // Set after the text is in place, so that the row's value holds whatever loading did to the
    // flag.
    f.editor->text->document()->setModified(flag);
    // Drops the entry left by f.open(), so that kinds() below lists just what new_file() shows.
    f.dialogs.shown.clear();
    const QString title = f.root->windowTitle();

    // Queued in the rows that expect no question as well. An unwanted question would then be
    // cancelled, and both its entry and the surviving text would fail the checks.
    f.dialogs.answers.enqueue(Answer::Cancel);
    f.editor->new_file();

    if (asks) {
        QCOMPARE(f.dialogs.kinds(), QStringLiteral("question"));
        QCOMPARE(f.dialogs.shown.first().title, question_title);
        QCOMPARE(f.dialogs.shown.first().text, question_text);
        QCOMPARE(f.content(), content);
        QCOMPARE(f.modified(), flag);
        QCOMPARE(f.root->windowTitle(), title);
    } else {
        // No question, and the document is really replaced: even the file's "print(1)" is gone,
        // and so is the name.
        QCOMPARE(f.dialogs.kinds(), QString());
        QCOMPARE(f.content(), QString());
        QVERIFY(!f.editor->filename);
    }
}

void TestDocumentLifecycle::answers_data()
{
    QTest::addColumn<QString>("action");     // new, open, close
    QTest::addColumn<bool>("from_file");     // else untitled
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("save_to");    // save-as dialog: a name, "" to cancel, "<dir>" for a folder
    QTest::addColumn<bool>("open_dialog_cancelled");
    QTest::addColumn<QString>("dialogs_shown");
    QTest::addColumn<bool>("goes_on");       // the new, open or close happened
    QTest::addColumn<bool>("written");       // the document reached its file

    // Takes plain C strings and turns them into the column types, so that the rows below stay
    // short.
    auto row = [](const char *name, const char *action, bool from_file, Answer answer, const char *save_to,
                  bool open_cancelled, const char *shown, bool goes_on, bool written) {
        QTest::newRow(name) << QString::fromLatin1(action) << from_file << answer << QString::fromLatin1(save_to)
                            << open_cancelled << QString::fromLatin1(shown) << goes_on << written;
    };
    // Seven cases for each of three actions give 21 rows; with the two after the loop there are
    // 23.
    for (const char *action : {"new", "open", "close"}) {
        const QByteArray a(action);
        // Opening shows its own dialog once the question is settled, so "question" becomes
        // "question,open". The comparison is by content, since a is a QByteArray.
        const char *after = a == "open" ? ",open" : "";
        // The returned QByteArray is a temporary that lives until the end of the statement, so
        // constData() stays valid while row() runs.
        auto name = [&](const char *what) { return QByteArray(a + ": " + what); };
        row(name("cancel").constData(), action, true, Answer::Cancel, "", false, "question", false, false);
        row(name("no").constData(), action, true, Answer::No, "", false, QByteArray("question").append(after).constData(),
            true, false);
        row(name("yes, saved").constData(), action, true, Answer::Yes, "", false,
            QByteArray("question").append(after).constData(), true, true);
        // The words "write fails" in the name are read by answers(), which then makes the save
        // fail; renaming the row would change the test. The action is given up after the error, so
        // "open" shows no open dialog.
        row(name("yes, write fails").constData(), action, true, Answer::Yes, "", false, "question,error", false,
            false);
        // The empty save_to queues no path, and the save-as dialog then counts as cancelled.
        row(name("yes untitled, save-as cancelled").constData(), action, false, Answer::Yes, "", false,
            "question,save", false, false);
        row(name("yes untitled, saved as").constData(), action, false, Answer::Yes, "new.py", false,
            QByteArray("question,save").append(after).constData(), true, true);
        // Its name also holds "write fails", but with no file of its own the failure comes from
        // choosing a folder as the target.
        row(name("yes untitled, save-as write fails").constData(), action, false, Answer::Yes, "<dir>", false,
            "question,save,error", false, false);
    }
    // Cases that exist for "open" alone: the question is settled, but its own dialog is cancelled.
    // In the second row the save has already happened, so written is true while goes_on is false.
    row("open: no, then open dialog cancelled", "open", true, Answer::No, "", true, "question,open", false, false);
    row("open: yes, saved, then open dialog cancelled", "open", true, Answer::Yes, "", true, "question,open", false,
        true);
}

void TestDocumentLifecycle::answers()
{
    QFETCH(QString, action);
    QFETCH(bool, from_file);
    QFETCH(Answer, answer);
    QFETCH(QString, save_to);
    QFETCH(bool, open_dialog_cancelled);
    QFETCH(QString, dialogs_shown);
    QFETCH(bool, goes_on);
    QFETCH(bool, written);

    EditorFixture f;
    f.root->show();
    const QString file = f.path(QStringLiteral("doc.py"));
    const QString other = f.path(QStringLiteral("other.txt"));
    QVERIFY(test_files::put_bytes(file, "old\n"));
    QVERIFY(test_files::put_bytes(other, "other\n"));
    // The target for "<dir>": a folder with a file-like name, which a save cannot write to.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("folder.py")));
    if (from_file)
        f.open(file);
    QTest::keyClicks(f.editor->text, QStringLiteral("typed"));
    // State before the action, read back from the editor rather than spelled out, to compare with
    // when the action is abandoned.
    const QString typed_text = f.content();
    const std::optional<QString> typed_filename = f.editor->filename;
    const QString typed_title = f.root->windowTitle();
    // Taken from the row's name, as the table has no column for it.
    const bool write_fails = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).contains("write fails");
    if (write_fails && from_file) {
        // The document's file has become a folder: the save cannot write.
        QVERIFY(QFile::remove(file));
        // Done after the file was opened, so the editor still holds its name and the save goes
        // there without asking.
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("doc.py")));
    }
    // Forgets the open dialog from the set-up; the checks below rely on the question being the
    // first entry.
    f.dialogs.shown.clear();
    f.dialogs.answers.enqueue(answer);
    if (!save_to.isEmpty())
        f.dialogs.save_paths.enqueue(save_to == QLatin1String("<dir>") ? f.path(QStringLiteral("folder.py"))
                                                                       : f.path(save_to));
    // Queued whenever the dialog would be accepted, also in rows that must stop before it; "other"
    // would then show up as the content if they went on.
    if (action == QLatin1String("open") && !open_dialog_cancelled)
        f.dialogs.open_paths.enqueue(other);

    if (action == QLatin1String("new"))
        f.editor->new_file();
    else if (action == QLatin1String("open"))
        f.editor->open_file();
    else
        f.editor->_on_close();
    // An object passed to deleteLater() goes away when its DeferredDelete event is delivered, and
    // processEvents() cannot be relied on for that outside a running event loop. The second call
    // catches deletions requested while events were processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(f.dialogs.kinds(), dialogs_shown);
    if (dialogs_shown.contains(QLatin1String("question"))) {
        QCOMPARE(f.dialogs.shown.first().title, question_title);
        QCOMPARE(f.dialogs.shown.first().text, question_text);
    }
    // A failed save ends the action, so the error must be the last dialog shown.
    if (dialogs_shown.contains(QLatin1String("error")))
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("保存エラー"));

    // Used only when written is true, where save_to is a real name in the untitled rows; with ""
    // or "<dir>" the value is ignored.
    const QString written_to = from_file ? file : f.path(save_to);
    // Three outcomes on disk: the typed text was saved, the opened file kept its old bytes, or no
    // new file appeared. An opened file that became a folder has no bytes to compare.
    if (written)
        QCOMPARE(test_files::file_bytes(written_to), typed_text.toUtf8());
    else if (from_file && !write_fails)
        QCOMPARE(test_files::file_bytes(file), QByteArray("old\n"));
    else if (!from_file)
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("new.py"))));

    if (action == QLatin1String("close")) {
        // f.root turns null when the window is deleted, so it tells a close that happened from one
        // that was abandoned.
        QCOMPARE(f.root.isNull(), goes_on);
        // The editor went with its window, so the checks below must not reach for it.
        if (goes_on)
            return;
    }
    if (goes_on && action == QLatin1String("new")) {
        QCOMPARE(f.content(), QString());
        QVERIFY(!f.editor->filename);
        QVERIFY(!f.modified());
        QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));
    } else if (goes_on && action == QLatin1String("open")) {
        QCOMPARE(f.content(), QStringLiteral("other\n"));
        QCOMPARE(f.editor->filename, std::optional<QString>(other));
        QVERIFY(!f.modified());
        QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("other.txt")));
    } else {
        // Abandoned: the document stays as the question (and a failed or
        // cancelled save) left it.
        QCOMPARE(f.content(), typed_text);
        // The flag is clear in one abandoned case, "yes, saved, then open dialog cancelled": the
        // text is still shown, but it is on disk.
        QCOMPARE(f.modified(), !written);
        // After a successful save the title has lost its marker, so it is compared with the
        // earlier one just when nothing was written.
        if (!written) {
            QCOMPARE(f.editor->filename, typed_filename);
            QCOMPARE(f.root->windowTitle(), typed_title);
        }
    }
}

// An untitled text with a clear flag still needs the question; when its
// save is then cancelled, the flag (clear all along) must not count as saved.
void TestDocumentLifecycle::yes_keeps_unflagged_text_when_save_as_is_cancelled()
{
    EditorFixture f;
    f.editor->text->setPlainText(QStringLiteral("unsaved"));
    QVERIFY(!f.modified());
    // No save path is queued, so Yes leads to a save-as dialog that is cancelled.
    f.dialogs.answers.enqueue(Answer::Yes);

    f.editor->new_file();

    QCOMPARE(f.dialogs.kinds(), QStringLiteral("question,save"));
    // The text is the proof: taking the clear flag for a finished save would have emptied the
    // document.
    QCOMPARE(f.content(), QStringLiteral("unsaved"));
    QVERIFY(!f.editor->filename);
}

void TestDocumentLifecycle::new_file_resets_mode_only()
{
    EditorFixture f;
    // Moves language, wrapping and theme to chosen values first, so that a reset and a kept
    // setting can be told apart afterwards.
    f.editor->change_language(QStringLiteral("text"));
    f.editor->toggle_wrap(true);
    f.editor->set_light_theme();
    const QString theme = f.editor->theme_mode;
    // Gives the document something to lose; No then lets new_file() go on without a save.
    QTest::keyClicks(f.editor->text, QStringLiteral("abc"));
    f.dialogs.answers.enqueue(Answer::No);

    f.editor->new_file();

    QCOMPARE(f.editor->language_mode, QStringLiteral("python"));
    // The label must follow the mode; resetting the mode alone would leave "text" on display.
    QCOMPARE(f.editor->language_label->text(), QStringLiteral("現在の言語モード：python"));
    QVERIFY(f.editor->wrap_mode);
    QCOMPARE(f.editor->theme_mode, theme);
    QCOMPARE(f.content(), QString());
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));
}

void TestDocumentLifecycle::undo_after_new_brings_text_back()
{
    EditorFixture f;
    const QString file = f.path(QStringLiteral("kept.py"));
    QVERIFY(test_files::put_bytes(file, "print(1)\n"));
    f.open(file);
    f.editor->new_file();  // unchanged file: no question
    QCOMPARE(f.dialogs.kinds(), QStringLiteral("open"));
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題")));

    // Works because new_file() empties the document as an edit that can be undone; a cleared undo
    // history would leave nothing to bring back.
    f.editor->text->undo();
    QCOMPARE(f.content(), QStringLiteral("print(1)\n"));
    // The clean state is now the empty document, so the returned text counts as changed even
    // though it equals the file on disk.
    QVERIFY(f.modified());
    // The name is not part of the undo history: the text comes back untitled, and saving it does
    // not silently go to kept.py.
    QVERIFY(!f.editor->filename);
    QCOMPARE(f.root->windowTitle(), EditorFixture::title(QStringLiteral("無題 *")));
}

void TestDocumentLifecycle::close_request_of_the_window_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");

    // Cancel is queued but must not be used; the window closes because there is nothing to ask
    // about.
    QTest::newRow("nothing to lose") << false << Answer::Cancel << true;
    QTest::newRow("changed, no") << true << Answer::No << true;
    QTest::newRow("changed, cancel") << true << Answer::Cancel << false;
}

// The window's own close request (its close button) goes through the same
// decision, and a positive one really closes the window.
void TestDocumentLifecycle::close_request_of_the_window()
{
    QFETCH(bool, changed);
    QFETCH(Answer, answer);
    QFETCH(bool, closes);

    EditorFixture f;
    f.root->show();
    // The close must act on a window that is really on screen, as it would for the user.
    QVERIFY(QTest::qWaitForWindowExposed(f.root));
    if (changed)
        QTest::keyClicks(f.editor->text, QStringLiteral("x"));
    f.dialogs.answers.enqueue(answer);

    // Sends the window a real close event, where answers() calls the editor's handler directly.
    f.root->close();
    QCoreApplication::processEvents();
    // Carries out a pending deletion, without which f.root would not yet be null after a close
    // that was accepted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(f.dialogs.count(QStringLiteral("question")), changed ? 1 : 0);
    QCOMPARE(f.root.isNull(), closes);
    if (!closes) {
        // Cancel must leave the window on screen with its text, not merely hidden or emptied.
        QVERIFY(f.root->isVisible());
        QCOMPARE(f.content(), QStringLiteral("x"));
        // A later request is asked again.
        f.dialogs.answers.enqueue(Answer::No);
        // The text is still unsaved, so the earlier Cancel must not stand for this request; No now
        // lets the window go.
        f.root->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.root.isNull());
        // The dialogs' record belongs to the fixture and can still be read after the window is
        // deleted; one question came from each request.
        QCOMPARE(f.dialogs.count(QStringLiteral("question")), 2);
    }
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestDocumentLifecycle)
#include "tst_document_lifecycle.moc"
