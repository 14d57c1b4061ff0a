/*
 * Opens the modal input prompt, acts on it while it waits, and checks both its look and the string
 * handed back. Because prompt_user blocks until the prompt ends, a test first hands a PromptDriver
 * a callback that types, clicks or closes, and only then makes the call; driver.came afterwards
 * proves that the callback ran. confirms_once works on an InputPrompt of its own instead, with a
 * zero timer, to count the confirmed signal. The last two tests check which keys reach the main
 * document in the meantime.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWindow>

#include "app/text_editor.h"
#include "editing/input_prompt.h"
#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "support/prompt_driver.h"
#include "view/text_area.h"

// The input prompt as the user meets it, through the editor's prompt_user.
class TestInputPrompt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void looks_data();
    void looks();
    void answers_data();
    void answers();
    void confirms_once_data();
    void confirms_once();
    void pasted_long_answer_is_kept_whole();
    void save_key_acts_inside();
    void main_window_takes_no_input();

private:
    std::unique_ptr<EditorFixture> fixture;
    TextEditor *editor = nullptr;
};

void TestInputPrompt::init()
{
    fixture = std::make_unique<EditorFixture>();
    editor = fixture->editor;
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
}

void TestInputPrompt::cleanup()
{
    fixture.reset();
}

// Title, ownership, focus, the one button, the order and spacing of the
// widgets and the entry's width, as seen while the prompt waits.
void TestInputPrompt::looks_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("prefix message") << QStringLiteral("行頭に追加する文字列を入力してください：");
    QTest::newRow("short message") << QStringLiteral("数：");
}

void TestInputPrompt::looks()
{
    QFETCH(QString, message);
    PromptDriver driver;
    QString fault;
    driver.act([&](InputPrompt &prompt) {
        // A failing QVERIFY in here would return from the callback only, with the prompt still
        // open. The first fault is kept as text instead and compared after prompt_user has
        // returned.
        const auto check = [&fault](bool ok, const char *what) {
            if (!ok && fault.isEmpty())
                fault = QString::fromLatin1(what);
        };
        // Lets pending layout and show events run before any geometry is read.
        QApplication::processEvents();
        check(prompt.isModal() || prompt.windowModality() == Qt::ApplicationModal, "not modal");
        check(QApplication::activeModalWidget() == &prompt, "not the modal window");
        check(prompt.parentWidget() == fixture->root, "not owned by the main window");
        check(prompt.windowHandle() && prompt.windowHandle()->transientParent() == fixture->root->windowHandle(),
              "not transient for the main window");
        const QList<QPushButton *> buttons = prompt.findChildren<QPushButton *>();
        check(buttons.size() == 1 && buttons.first()->text() == QLatin1String("OK"), "not the one button OK");
        check(prompt.findChildren<QLineEdit *>().size() == 1, "not one entry");
        const QRect label = prompt.label()->geometry();
        const QRect entry = prompt.entry()->geometry();
        const QRect ok = prompt.ok_button()->geometry();
        // QRect::bottom() is top + height - 1, hence each + 1. With a label 20 high, top 5 gives
        // bottom 24 and the entry starts at 24 + 1 + 10 = 35; the 10 is 5 pixels below one widget
        // and 5 above the next.
        check(label.top() == 5 && entry.top() == label.bottom() + 1 + 10 && ok.top() == entry.bottom() + 1 + 10
                  && prompt.height() == ok.bottom() + 1 + 5,
              "not 5 pixels above and below each widget");
        check(prompt.width() == qMax(label.width(), entry.width()) + 20, "not 10 pixels left and right");
        // center() is in whole pixels, so a difference of one is allowed: a widget 200 wide at x =
        // 10 has its centre at 109, and 109 * 2 + 1 = 219 against a prompt width of 220.
        for (const QRect &r : {label, entry, ok})
            check(qAbs(r.center().x() * 2 + 1 - prompt.width()) <= 1, "not centred");
        const QFontMetrics metrics(prompt.entry()->font());
        // QLineEdit's size hint is 17 'x' wide plus frame and margins, so the hint less 17 'x'
        // leaves the frame and margins. If 'x' is 7 wide and the hint 127, that is 8, and an entry
        // 128 wide has 120 for text, or 20 characters averaging 6.
        const int text_width = prompt.entry()->width() - (prompt.entry()->sizeHint().width()
                                                          - 17 * metrics.horizontalAdvance(QLatin1Char('x')));
        check(text_width == 20 * metrics.averageCharWidth(), "entry not 20 average characters wide");
        check(prompt.size() == prompt.sizeHint(), "not at its natural size");
        prompt.close();
    });
    QCOMPARE(editor->prompt_user(message), QString());
    QVERIFY(driver.came);
    QCOMPARE(driver.title, QStringLiteral("入力"));
    QCOMPARE(driver.message, message);
    QVERIFY(driver.focus_in_entry);
    QCOMPARE(fault, QString());
    // The main window is the prompt's parent, so a prompt merely hidden would still be found among
    // its children.
    QVERIFY2(fixture->root->findChildren<InputPrompt *>().isEmpty(), "the prompt outlives its call");
}

// What the caller gets back for each way of ending the prompt.
void TestInputPrompt::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Return") << "abc" << "return" << "abc";
    QTest::newRow("keypad Enter") << "abc" << "enter" << "abc";
    QTest::newRow("OK") << "  " << "ok" << "  ";
    QTest::newRow("non-BMP and U+3000") << "\U0001F600\u3000" << "return" << "\U0001F600\u3000";
    QTest::newRow("Return on an empty entry") << "" << "return" << "";
    // The typed text is dropped, and the result compares equal to that of a confirmed empty entry.
    QTest::newRow("Escape after typing") << "abc" << "escape" << "";
    QTest::newRow("close button after typing") << "abc" << "close" << "";
}

void TestInputPrompt::answers()
{
    QFETCH(QString, typed);
    QFETCH(QString, ending);
    QFETCH(QString, expected);
    PromptDriver driver;
    driver.act([&](InputPrompt &prompt) {
        PromptDriver::type(prompt, typed);
        if (ending == QLatin1String("return"))
            QTest::keyClick(prompt.entry(), Qt::Key_Return);
        else if (ending == QLatin1String("enter"))
            QTest::keyClick(prompt.entry(), Qt::Key_Enter, Qt::KeypadModifier);
        else if (ending == QLatin1String("ok"))
            QTest::mouseClick(prompt.ok_button(), Qt::LeftButton);
        else if (ending == QLatin1String("escape"))
            QTest::keyClick(prompt.entry(), Qt::Key_Escape);
        else
            prompt.close();  // as the window manager's close button does
    });
    QCOMPARE(editor->prompt_user(QStringLiteral("?")), expected);
    // Without this check the rows that expect an empty string could pass with no prompt shown.
    QVERIFY(driver.came);
}

// Qt's entry would cut the answer at 32,767 characters without a word.
void TestInputPrompt::pasted_long_answer_is_kept_whole()
{
    // 40,001 characters, past that limit; the different last one shows that the tail arrived too.
    const QString long_answer = QString(40000, QLatin1Char('x')) + QStringLiteral("y");
    QGuiApplication::clipboard()->setText(long_answer);
    PromptDriver driver;
    driver.act([](InputPrompt &prompt) {
        prompt.entry()->paste();
        QTest::keyClick(prompt.entry(), Qt::Key_Return);
    });
    QCOMPARE(editor->prompt_user(QStringLiteral("?")), long_answer);
    QVERIFY(driver.came);
}

// Return in the entry must not also fire a default button; OK with the
// focus on it takes one confirmation too.
void TestInputPrompt::confirms_once_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Return in the entry") << "return";
    QTest::newRow("Return on the focused button") << "button return";
    QTest::newRow("click on OK") << "click";
}

void TestInputPrompt::confirms_once()
{
    QFETCH(QString, way);
    QMainWindow owner;
    owner.show();
    // Declared after owner and so destroyed before it, which takes the prompt off owner's child
    // list; in the other order owner would delete an object on the stack.
    InputPrompt prompt(QStringLiteral("?"), &owner);
    QSignalSpy confirmed(&prompt, &InputPrompt::confirmed);
    // Queued before ask() blocks, and run once its event loop is turning.
    QTimer::singleShot(0, &prompt, [&] {
        PromptDriver::type(prompt, QStringLiteral("x"));
        if (way == QLatin1String("return")) {
            QTest::keyClick(prompt.entry(), Qt::Key_Return);
        } else if (way == QLatin1String("button return")) {
            prompt.ok_button()->setFocus();
            QTest::keyClick(prompt.ok_button(), Qt::Key_Return);
            // Space after Return tries for a second signal: the two together must give one.
            QTest::keyClick(prompt.ok_button(), Qt::Key_Space);
        } else {
            QTest::mouseClick(prompt.ok_button(), Qt::LeftButton);
        }
        // A second confirmation must be impossible once the first came.
        if (prompt.isVisible())
            QTest::mouseClick(prompt.ok_button(), Qt::LeftButton);
    });
    const QString answer = prompt.ask();
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(answer, QStringLiteral("x"));
}

// The application keys act inside the prompt, on the main document.
void TestInputPrompt::save_key_acts_inside()
{
    const QString path = fixture->path(QStringLiteral("kept.py"));
    QVERIFY(test_files::put_bytes(path, "a\n"));
    fixture->open(path);
    // Typing over the selected "a\n" leaves "b" unsaved, so a save from inside the prompt can be
    // seen in the file.
    editor->text->selectAll();
    QTest::keyClicks(editor->text, QStringLiteral("b"));
    QVERIFY(fixture->modified());
    PromptDriver driver;
    driver.act([](InputPrompt &prompt) {
        PromptDriver::type(prompt, QStringLiteral("> "));
        // Goes to the prompt's window, not to its entry or the main window, while the command
        // still waits for its answer.
        QTest::keyClick(prompt.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        prompt.close();
    });
    editor->add_prefix_to_lines();
    QVERIFY(driver.came);
    QCOMPARE(test_files::file_bytes(path), test_files::native("b"));
    QVERIFY(!fixture->modified());
    QCOMPARE(fixture->content(), QStringLiteral("b"));  // the closed prompt ended the command
}

// While the prompt waits, keys sent to the main window go nowhere.
void TestInputPrompt::main_window_takes_no_input()
{
    editor->text->setPlainText(QStringLiteral("a"));
    PromptDriver driver;
    driver.act([this](InputPrompt &prompt) {
        QTest::keyClick(fixture->root->windowHandle(), Qt::Key_X);
        prompt.close();
    });
    editor->prompt_user(QStringLiteral("?"));
    QVERIFY(driver.came);
    // A key that got through would have added an x.
    QCOMPARE(fixture->content(), QStringLiteral("a"));
}

QTEST_MAIN(TestInputPrompt)
#include "tst_input_prompt.moc"
