/*
 * Triggers the menu entry that removes trailing white space in a shown editor window and checks
 * the effects a user would see: text, cursor, scroll position, modified flag, status bar and undo.
 * A fresh window is built before each test row and destroyed after it, so no row sees another's
 * document or undo history. The tests set up the document, call choose(), then inspect the editor.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "app/text_editor.h"
#include "support/editor_fixture.h"
#include "support/menu_entries.h"
#include "text/code_points.h"
#include "view/text_area.h"

// 行末空白を削除 end to end.
class TestRemoveTrailingSpaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void removes_data();
    void removes();
    void unchanged_document_stays_as_it_is();
    void one_undo_restores();

private:
    void choose();

    // Owns the window; the editor pointer below is taken from it and is valid only between init()
    // and cleanup().
    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestRemoveTrailingSpaces::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
}

void TestRemoveTrailingSpaces::cleanup()
{
    fixture.reset();
}

void TestRemoveTrailingSpaces::choose()
{
    QAction *action = menu_entries::action(fixture->root, QStringLiteral("編集"), QStringLiteral("行末空白を削除"));
    // Returns before a missing entry could be dereferenced, and records the failure.
    QVERIFY(action);
    action->trigger();
}

void TestRemoveTrailingSpaces::removes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("blank on the first line, two empty lines at the end") << "a \nb\n\n" << "a\nb";
    QTest::newRow("tab, U+3000 and lines of blanks at the end") << "a\t\n\u3000b\u3000\n  \n\t" << "a\n\u3000b";
    // Nothing of this text survives, so the removal carries on into the lines that removes() puts
    // before it.
    QTest::newRow("white space only") << " \n \u3000" << "";
    QTest::newRow("characters beyond the BMP")
        << QString::fromUcs4(U"\U0001F600 \n\U00020B9F\U0001F600\t\n \n")
        << QString::fromUcs4(U"\U0001F600\n\U00020B9F\U0001F600");
}

// Nothing selected, the cursor at the end of the document, the view at its
// start, the document modified.
void TestRemoveTrailingSpaces::removes()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QString long_text;
    // Three hundred lines give the view something to scroll, so a scroll value of 0 shows that it
    // did not follow the cursor to the end.
    for (int i = 0; i < 300; ++i)
        long_text += QStringLiteral("line %1 \n").arg(i);
    editor->text->setPlainText(long_text + before);
    editor->text->document()->setModified(false);
    QTextCursor cursor(editor->text->document());
    cursor.setPosition(20);
    // Starts with a selection away from the end, so the later cursor checks cannot pass by
    // themselves.
    cursor.setPosition(40, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);

    choose();
    QString expected;
    for (int i = 0; i < 300; ++i)
        expected += QStringLiteral("line %1\n").arg(i);
    expected += after;
    if (after.isEmpty())
        expected.chop(1);
    QCOMPARE(fixture->content(), expected);
    QVERIFY(!editor->text->textCursor().hasSelection());
    // Cursor positions and QString sizes both count UTF-16 units, so they agree for characters
    // beyond the BMP as well.
    QCOMPARE(editor->text->textCursor().position(), expected.size());
    QCOMPARE(editor->text->verticalScrollBar()->value(), 0);
    QVERIFY(fixture->modified());
    QVERIFY(fixture->dialogs.shown.isEmpty());
    const int characters = code_points::count(editor->text->document()->toRawText());
    // The blank after the number keeps a longer one from matching: "12 " is not found in "123 ".
    QVERIFY2(editor->status_bar->text().contains(QStringLiteral("総文字数: %1 ").arg(characters)),
             qPrintable(editor->status_bar->text()));
}

// Without trailing white space nothing happens: the empty lines at the end
// stay, and the cursor, selection and flag are as they were.
void TestRemoveTrailingSpaces::unchanged_document_stays_as_it_is()
{
    editor->text->setPlainText(QStringLiteral("a\nb\n\n"));
    editor->text->document()->setModified(false);
    QTextCursor cursor(editor->text->document());
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);
    choose();
    QCOMPARE(fixture->content(), QStringLiteral("a\nb\n\n"));
    QCOMPARE(editor->text->textCursor().selectedText(), QStringLiteral("a"));
    QVERIFY(!fixture->modified());
}

void TestRemoveTrailingSpaces::one_undo_restores()
{
    editor->text->setPlainText(QStringLiteral("a \nb\t\nc\n\n"));
    // The typed "z" is an edit of its own before the command. One undo must bring back the white
    // space and still keep the "z".
    QTest::keyClicks(editor->text, QStringLiteral("z"));
    const QString before = fixture->content();
    choose();
    QCOMPARE(fixture->content(), QStringLiteral("za\nb\nc"));
    editor->undo();
    QCOMPARE(fixture->content(), before);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestRemoveTrailingSpaces)
#include "tst_remove_trailing_spaces.moc"
