/*
 * Simulates key presses in the editor's text area and checks where Return puts the line break, the
 * indent and the cursor. init builds a fresh editor window for each test and data row, and cleanup
 * drops it, so no text or undo history carries over. A row's marked text goes through set_marked
 * into the document and a selection, a key is pressed, and marked turns the result back into the
 * same notation for comparison. Two further tests look at the undo steps and at Return during an
 * input method's composition.
 */
#include <QtTest>

#include <QInputMethodEvent>
#include <QMainWindow>
#include <QTextCursor>
#include <QTextDocument>

#include "app/text_editor.h"
#include "support/editor_fixture.h"
#include "view/text_area.h"

// Return in the text area as the user presses it. Marked texts: '|' is the
// cursor, '{' and '}' the two ends of a selection (the cursor at '}').
class TestAutoIndent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void return_key_data();
    void return_key();
    void one_undo_step();
    void composing_return_is_the_input_methods();

private:
    void set_marked(const QString &marked);
    QString marked() const;

    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestAutoIndent::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    // setFocus takes effect at once only in an active window, so the wait has to come first.
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
    editor->text->setFocus();
}

void TestAutoIndent::cleanup()
{
    fixture.reset();
}

// A text without '{' must contain '|', because -1 would otherwise be used as the position. With
// '{' present, a '|' stays in the text as an ordinary character.
void TestAutoIndent::set_marked(const QString &marked_text)
{
    QString plain = marked_text;
    // '{' is removed before '}' is looked up, so both numbers are positions in the unmarked text
    // as long as '{' comes first. In "    a{bc\nde}f" they are 5 and 10, which selects the five
    // characters "bc\nde".
    int anchor = plain.indexOf(QLatin1Char('{'));
    plain.remove(QLatin1Char('{'));
    int position = plain.indexOf(QLatin1Char('}'));
    plain.remove(QLatin1Char('}'));
    if (anchor < 0) {
        anchor = position = plain.indexOf(QLatin1Char('|'));
        plain.remove(QLatin1Char('|'));
    }
    editor->text->setPlainText(plain);
    QTextCursor cursor(editor->text->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);
}

QString TestAutoIndent::marked() const
{
    QString text = fixture->content();
    // Only the cursor is written back, so a selection left over does not show here; return_key
    // asks for it separately.
    return text.insert(editor->text->textCursor().position(), QLatin1Char('|'));
}

void TestAutoIndent::return_key_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("key");  // "Return", "keypad Enter", "Shift+Return"
    QTest::addColumn<QString>("after");

    QTest::newRow("unindented line: plain break") << "python" << "abc|" << "Return" << "abc\n|";
    QTest::newRow("four blanks carried") << "python" << "    abc|" << "Return" << "    abc\n    |";
    QTest::newRow("colon adds four") << "python" << "    if x:|" << "Return" << "    if x:\n        |";
    QTest::newRow("colon then blanks") << "python" << "if x:  \t|" << "Return" << "if x:  \t\n    |";
    QTest::newRow("colon then a comment adds nothing") << "python" << "  if x:  # c|" << "Return"
                                                       << "  if x:  # c\n  |";
    QTest::newRow("full-width colon adds nothing") << "python" << "  a\uFF1A|" << "Return" << "  a\uFF1A\n  |";
    QTest::newRow("colon rule in the text mode too") << "text" << "a:|" << "Return" << "a:\n    |";
    QTest::newRow("colon rule in html too") << "html" << "<p>a:|" << "Return" << "<p>a:\n    |";
    // The colon behind the cursor still counts: two blanks carried and four added make the six on
    // the new line.
    QTest::newRow("middle of a colon line") << "python" << "  if x|:" << "Return" << "  if x\n      |:";
    QTest::newRow("tab and U+3000 passed on as they are") << "python" << "\t\u3000a|" << "Return"
                                                          << "\t\u3000a\n\t\u3000|";
    QTest::newRow("line of blanks only") << "python" << "   |" << "Return" << "   \n   |";
    QTest::newRow("keypad Enter indents too") << "python" << "    a:|" << "keypad Enter" << "    a:\n        |";
    QTest::newRow("column 0 of an indented line: it keeps its indent") << "python" << "|    a" << "Return"
                                                                        << "\n|    a";
    // Two of the four blanks stand before the cursor, so two are carried. With the two that move
    // down, the line again starts with four, and its colon adds none.
    QTest::newRow("inside the indent: only the part before the cursor") << "python" << "  |  a:" << "Return"
                                                                        << "  \n  |  a:";
    QTest::newRow("at the end of the indent: the line keeps it") << "python" << "    |if x:" << "Return"
                                                                   << "    \n    |if x:";
    QTest::newRow("selection replaced first") << "python" << "    a{bc\nde}f" << "Return" << "    a\n    |f";
    // The rule looks at the line after the removal: "yz" is gone, the colon is last, and 2 + 4
    // blanks follow.
    QTest::newRow("selection to a colon line's end") << "python" << "  x:{yz}" << "Return" << "  x:\n      |";
    QTest::newRow("selection within the indent") << "python" << "{  }  a" << "Return" << "\n|  a";
    // Shift+Return would put an invisible U+2028 into the line, which the
    // file would then hold instead of a line break.
    QTest::newRow("Shift+Return breaks the line") << "python" << "abc|" << "Shift+Return" << "abc\n|";
    QTest::newRow("Shift+Return indents too") << "python" << "    a:|" << "Shift+Return" << "    a:\n        |";
    QTest::newRow("no-break space indents like a blank") << "python" << "\u00A0a|" << "Return"
                                                        << "\u00A0a\n\u00A0|";
    // Vertical controls at a line's start break lines; copied, each showed
    // as one more empty row under the new line.
    QTest::newRow("line separator is no indent") << "python" << "\u2028a|" << "Return" << "\u2028a\n|";
    QTest::newRow("VT, FF and NEL are no indent") << "python" << "\v\f\u0085a|" << "Return"
                                                  << "\v\f\u0085a\n|";
    // The indent ends at U+2028, so the blank behind it is not carried.
    QTest::newRow("blanks before a line separator") << "python" << "  \u2028 a|" << "Return" << "  \u2028 a\n  |";
    QTest::newRow("non-BMP text before the cursor") << "python" << "  \U0001F600:|" << "Return"
                                                     << "  \U0001F600:\n      |";
}

void TestAutoIndent::return_key()
{
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(QString, after);
    editor->change_language(mode);
    set_marked(before);
    if (key == QLatin1String("keypad Enter"))
        QTest::keyClick(editor->text, Qt::Key_Enter, Qt::KeypadModifier);
    else if (key == QLatin1String("Shift+Return"))
        QTest::keyClick(editor->text, Qt::Key_Return, Qt::ShiftModifier);
    else
        QTest::keyClick(editor->text, Qt::Key_Return);
    QCOMPARE(marked(), after);
    QVERIFY(!editor->text->textCursor().hasSelection());
}

// An indented Return is one step: one undo gives back the line as it was,
// selection included.
void TestAutoIndent::one_undo_step()
{
    set_marked(QStringLiteral("    a{bc\nde}f"));
    QTest::keyClick(editor->text, Qt::Key_Return);
    // The typed letter gives the first undo something of its own to take back, which shows that
    // Return's step is not merged with the typing after it. The second undo then has to take back
    // the break and the indent and return the five selected characters together.
    QTest::keyClicks(editor->text, QStringLiteral("g"));
    editor->undo();
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("    a\n    f"));
    editor->undo();
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("    abc\ndef"));
}

// While an input method composes, Return confirms the composition: no line
// break and no indent of the editor's own.
void TestAutoIndent::composing_return_is_the_input_methods()
{
    // The line ends in a colon so that a Return handled by the editor would show as a break and
    // eight blanks in the final text.
    set_marked(QStringLiteral("    a:|"));
    // Sent first, so the key press arrives while preedit text is pending; preedit text is not part
    // of the document until a commit string comes.
    QInputMethodEvent composing(QStringLiteral("かな"), {});
    QCoreApplication::sendEvent(editor->text, &composing);
    QTest::keyClick(editor->text, Qt::Key_Return);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("仮名"));
    QCoreApplication::sendEvent(editor->text, &commit);
    QCOMPARE(marked(), QStringLiteral("    a:仮名|"));
}

QTEST_MAIN(TestAutoIndent)
#include "tst_auto_indent.moc"
