/*
 * Opens real Qt dialogs and the text area's context menu and compares the texts found in them with
 * Japanese and English lists. A modal dialog blocks its caller, so a timer running inside the
 * dialog's own event loop collects the texts and then rejects the dialog, which lets the call
 * return. The catalogue is installed once before any window is made, and each row gets a new main
 * window that serves as parent of the dialogs.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/qt_dialogs.h"
#include "app/qt_japanese_texts.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"
#include "view/text_area.h"

// Qt's own texts as the user meets them in the editor: the standard dialogs
// the editor opens (through the real Qt dialogs) and the text area's context
// menu speak Japanese once the entry's catalogue is installed, whatever the
// locale (CTest runs this under LC_ALL=C.UTF-8).
namespace {

// Every label and button text of a window.
QStringList texts_of(const QWidget *window)
{
    // findChildren() searches all levels and also returns hidden widgets, so a text counts even
    // when it is not on screen. Empty texts are left out, which keeps icon-only buttons off the
    // list.
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

// Runs `open`, which shows a modal dialog and waits in it; meanwhile notes
// the dialog's texts and closes it as Escape would.
QStringList texts_of_dialog_opened_by(const std::function<void()> &open)
{
    QStringList seen;
    QTimer watcher;
    watcher.setInterval(10);
    // Until the dialog is up there is no active modal widget, and the timer simply tries again 10
    // ms later. The captures by reference are sound because the timer is destroyed when this
    // function returns.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first so that the texts are taken once and no further tick touches a dialog that
        // is closing.
        watcher.stop();
        seen = texts_of(dialog);
        // Ends the dialog's event loop, so the blocked open() below returns with the result of a
        // cancelled dialog.
        dialog->reject();
    });
    watcher.start();
    // If no dialog is shown and no event loop runs in here, the timer never fires and the returned
    // list is empty.
    open();
    return seen;
}

}  // namespace

class TestQtJapaneseTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void standard_dialogs_data();
    void standard_dialogs();
    void text_area_context_menu();

private:
    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestQtJapaneseTexts::initTestCase()
{
    // The entry's own call: the catalogue must be found where Qt keeps its
    // translations.
    QVERIFY(qt_japanese_texts::install(*qApp));
}

void TestQtJapaneseTexts::init()
{
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
}

// Deleting the window also deletes the editor built on it, so both pointers are reset.
void TestQtJapaneseTexts::cleanup()
{
    delete root;
    root = nullptr;
    editor = nullptr;
}

void TestQtJapaneseTexts::standard_dialogs_data()
{
    // Each text in `japanese` must be present and each in `english` absent. Whole texts are
    // compared, so the "&" of a mnemonic and a trailing colon belong to them.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("japanese");
    QTest::addColumn<QStringList>("english");

    QTest::newRow("discard question") << QStringLiteral("question")
                                      << QStringList{"はい(&Y)", "いいえ(&N)", "キャンセル"}
                                      << QStringList{"&Yes", "&No", "Cancel"};
    QTest::newRow("open") << QStringLiteral("open")
                          << QStringList{"ファイル名(&N):", "ファイルの種類:", "開く(&O)", "キャンセル"}
                          << QStringList{"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"};
    QTest::newRow("save as") << QStringLiteral("save")
                             << QStringList{"ファイル名(&N):", "保存(&S)", "キャンセル"}
                             << QStringList{"File &name:", "&Save", "Cancel"};
    QTest::newRow("colour chooser") << QStringLiteral("colour")
                                    << QStringList{"基本カラー(&B)", "カスタムカラー(&C)", "キャンセル"}
                                    << QStringList{"&Basic colors", "&Custom colors", "Cancel"};
}

void TestQtJapaneseTexts::standard_dialogs()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, japanese);
    QFETCH(QStringList, english);

    // The editor holds the scripted dialogs, so the real ones are called directly here.
    QtDialogs real;
    const QList<Dialogs::FileFilter> filters{{QStringLiteral("Python"), {QStringLiteral("*.py")}}};
    // Each branch also checks the answer to a rejected dialog: Cancel, an empty path or an invalid
    // colour. A failed check leaves only the lambda, and the texts are still compared afterwards.
    const QStringList seen = texts_of_dialog_opened_by([&] {
        if (dialog == QLatin1String("question"))
            QCOMPARE(real.ask_yes_no_cancel(root, QStringLiteral("確認"), QStringLiteral("保存しますか?")),
                     Dialogs::Answer::Cancel);
        else if (dialog == QLatin1String("open"))
            QVERIFY(real.get_open_path(root, filters).isEmpty());
        else if (dialog == QLatin1String("save"))
            QVERIFY(real.get_save_path(root, {QStringLiteral("名前を付けて保存"), QStringLiteral(".py"),
                                              QStringLiteral("a.py"), filters})
                        .isEmpty());
        else
            QVERIFY(!real.choose_color(root, QStringLiteral("色"), Qt::red).isValid());
    });
    // Comes first so that a dialog that never appeared is reported as such and not as a missing
    // text.
    QVERIFY2(!seen.isEmpty(), "the dialog did not open");
    for (const QString &text : japanese)
        QVERIFY2(seen.contains(text), qPrintable(text + QStringLiteral(" missing from: ") + seen.join(" | ")));
    for (const QString &text : english)
        QVERIFY2(!seen.contains(text), qPrintable(text + QStringLiteral(" still English")));
}

void TestQtJapaneseTexts::text_area_context_menu()
{
    editor->text->setPlainText(QStringLiteral("abc"));
    editor->text->selectAll();
    // The caller owns the menu that Qt creates here, so the unique_ptr deletes it at the end of
    // the test.
    const std::unique_ptr<QMenu> menu(editor->text->createStandardContextMenu());
    QStringList labels;
    for (const QAction *action : menu->actions()) {
        // Qt puts the shortcut after a tab in the action text, so "元に戻す(&U)" followed by a tab and
        // "Ctrl+Z" is cut to "元に戻す(&U)".
        if (!action->isSeparator())
            labels << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    QCOMPARE(labels, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)",
                                  "削除", "すべてを選択"}));
}

QTEST_MAIN(TestQtJapaneseTexts)
#include "tst_qt_japanese_texts.moc"
