/*
 * Builds a main window with a TextEditor for each test run and checks its menu bar from two sides:
 * what the menus show and what choosing an entry does. For the first, a menu is flattened to text
 * and compared with an expected list. For the second, a data row gives a menu, an entry, a
 * preparation and a result written as "kind:value", and one function carries out whichever row it
 * gets. The Japanese catalogue is installed once, before the first window exists, while the record
 * of shown dialogs is shared by the rows and cleared before an entry is triggered.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/menu_builder.h"
#include "app/qt_japanese_texts.h"
#include "view/text_area.h"
#include "app/text_editor.h"
#include "dialogs/colour_settings_dialog.h"
#include "support/menu_entries.h"
#include "support/prompt_driver.h"
#include "support/open_windows.h"
#include "support/scripted_dialogs.h"

// The menu tree as the user sees it: menus, labels in order, separators,
// accelerator texts and check items, with Qt's Japanese catalogue installed
// as the entry installs it: Qt's translation of key names must not change
// the accelerator texts ("Ctrl+N" stays "Ctrl+N").
class TestMainMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menu_titles();
    void menu_entries_data();
    void menu_entries();
    void check_items_start_unmarked();
    void entries_reach_their_operations_data();
    void entries_reach_their_operations();
    void no_tear_off();

private:
    static QString describe(const QMenu *menu);

    QMainWindow *root = nullptr;
    ScriptedDialogs dialogs;
};

void TestMainMenus::initTestCase()
{
    QVERIFY(qt_japanese_texts::install(*qApp));
}

// Qt Test calls this before each test function and again for each data row, so a row types into a
// newly built editor instead of one that an earlier row has changed.
void TestMainMenus::init()
{
    root = new QMainWindow;
    // The pointer is not kept: the tests get the editor back through findChild() on root, so it
    // has to stay in root's object tree. Deleting root then deletes the editor too. `dialogs` is a
    // member of the test object and outlives both.
    new TextEditor(root, &dialogs);
}

void TestMainMenus::cleanup()
{
    delete root;
}

// One line per entry: "label|accelerator|check" or "---" for a separator.
QString TestMainMenus::describe(const QMenu *menu)
{
    // A plain entry ends with an empty third field, as in "新規作成|Ctrl+N|", and one without
    // accelerator has two bars in a row, as in "全角ハイライト||check". The expected lists must be
    // written with both bars.
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("---");
            continue;
        }
        // Passing all three texts to one arg() call fills the places in a single pass, so a
        // percent sign in a label would not be taken for another place.
        lines << QStringLiteral("%1|%2|%3")
                     .arg(MenuBuilder::label_of(action), MenuBuilder::accelerator_text_of(action),
                          action->isCheckable() ? QStringLiteral("check") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

void TestMainMenus::menu_titles()
{
    // The whole list is compared, so a missing, extra or moved menu fails as well as a renamed
    // one.
    QStringList titles;
    for (QAction *action : root->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("ファイル"), QStringLiteral("編集"), QStringLiteral("表示"),
                                  QStringLiteral("言語モード"), QStringLiteral("検索"), QStringLiteral("色指定")}));
}

void TestMainMenus::menu_entries_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");

    // Each row holds a complete menu in display order, separators included. A new, moved or
    // renamed entry therefore needs its change here too.
    QTest::newRow("file") << QStringLiteral("ファイル")
                          << QStringList{"新規作成|Ctrl+N|", "開く|Ctrl+O|", "保存(上書き)|Ctrl+S|",
                                         "別名で保存||", "---", "終了||"};
    QTest::newRow("edit") << QStringLiteral("編集")
                          << QStringList{"元に戻す|Ctrl+Z|", "やり直し|Ctrl+Y|", "---",
                                         "切り取り|Ctrl+X|", "コピー|Ctrl+C|", "貼り付け|Ctrl+V|",
                                         "全選択|Ctrl+A|", "---", "コピー(全文)||", "クリア||", "---",
                                         "コメント||", "アンコメント||", "---", "行頭に文字追加||",
                                         "行頭から文字削除||", "---", "行末空白を削除||"};
    QTest::newRow("view") << QStringLiteral("表示")
                          << QStringList{"ダークモード||", "ライトモード||", "---", "文字サイズを拡大||",
                                         "文字サイズを縮小||", "文字サイズを標準に戻す||", "---",
                                         "折り返し ON||", "折り返し OFF||", "---", "全角ハイライト||check",
                                         "空白文字を可視化||check"};
    QTest::newRow("language") << QStringLiteral("言語モード")
                              << QStringList{"python||", "javascript||", "html||", "c||", "cpp||", "---",
                                             "text||"};
    QTest::newRow("search") << QStringLiteral("検索")
                            << QStringList{"検索・置換|Ctrl+F|", "指定行へジャンプ|Ctrl+G|"};
    QTest::newRow("colours") << QStringLiteral("色指定") << QStringList{"色指定||"};
}

void TestMainMenus::menu_entries()
{
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    const QMenu *found = menu_entries::menu(root, title);
    // Stops the row when no menu has this title, since describe() reads through the pointer.
    QVERIFY(found);
    QCOMPARE(describe(found), entries.join(QLatin1Char('\n')));
}

void TestMainMenus::check_items_start_unmarked()
{
    auto *editor = root->findChild<TextEditor *>();
    QVERIFY(editor->zenkaku_var->isCheckable());
    QVERIFY(!editor->zenkaku_var->isChecked());
    QVERIFY(!editor->whitespace_var->isChecked());
}

void TestMainMenus::no_tear_off()
{
    // Relies on every action in the menu bar carrying a menu; a plain action placed there would
    // give a null pointer here.
    for (QAction *action : root->menuBar()->actions())
        QVERIFY2(!action->menu()->isTearOffEnabled(), qPrintable(action->text()));
}

// Each entry is chosen on a typed, unsaved document "hello"; the row says
// what must follow. `setup` prepares what the entry needs.
void TestMainMenus::entries_reach_their_operations_data()
{
    // The columns are QString although the rows below pass plain literals: Qt Test stores a const
    // char * cell as a QString. The names and types must match the QFETCH lines of the test.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("check");

    QTest::newRow("new asks") << "ファイル" << "新規作成" << "" << "dialogs:question";
    QTest::newRow("open asks") << "ファイル" << "開く" << "" << "dialogs:question";
    QTest::newRow("save goes to save-as") << "ファイル" << "保存(上書き)" << "" << "dialogs:save";
    QTest::newRow("save as") << "ファイル" << "別名で保存" << "" << "dialogs:save";
    QTest::newRow("quit asks") << "ファイル" << "終了" << "" << "dialogs:question";
    QTest::newRow("undo") << "編集" << "元に戻す" << "" << "text:";
    // The preparation undoes the typing, which leaves the text empty as the undo row expects, so
    // "hello" can only come back through the redo.
    QTest::newRow("redo") << "編集" << "やり直し" << "undo" << "text:hello";
    QTest::newRow("cut") << "編集" << "切り取り" << "select" << "clipboard:hello";
    QTest::newRow("copy") << "編集" << "コピー" << "select" << "clipboard:hello";
    QTest::newRow("paste") << "編集" << "貼り付け" << "clipboard" << "text:helloXY";
    QTest::newRow("select all") << "編集" << "全選択" << "" << "selection:hello";
    // Unlike the copy row, this one expects a line break after the text on the clipboard.
    QTest::newRow("copy all") << "編集" << "コピー(全文)" << "" << "clipboard:hello\n";
    QTest::newRow("clear") << "編集" << "クリア" << "" << "text:";
    QTest::newRow("comment") << "編集" << "コメント" << "select" << "text:# hello";
    QTest::newRow("uncomment") << "編集" << "アンコメント" << "comment" << "text:hello";
    QTest::newRow("add prefix") << "編集" << "行頭に文字追加" << "select" << "prompt:> hello";
    QTest::newRow("remove prefix") << "編集" << "行頭から文字削除" << "select" << "prompt:llo";
    QTest::newRow("trailing blanks") << "編集" << "行末空白を削除" << "blanks" << "text:hello";
    // Light is set first so that ending in dark is a real change, whatever theme the editor
    // started with.
    QTest::newRow("dark") << "表示" << "ダークモード" << "light" << "theme:dark";
    QTest::newRow("light") << "表示" << "ライトモード" << "" << "theme:light";
    QTest::newRow("bigger") << "表示" << "文字サイズを拡大" << "" << "font:13";
    QTest::newRow("smaller") << "表示" << "文字サイズを縮小" << "" << "font:11";
    // Starts from 20 so that reaching 12 shows a reset; the two rows above expect one step up and
    // one step down from 12.
    QTest::newRow("standard") << "表示" << "文字サイズを標準に戻す" << "font20" << "font:12";
    QTest::newRow("wrap on") << "表示" << "折り返し ON" << "" << "wrap:1";
    QTest::newRow("wrap off") << "表示" << "折り返し OFF" << "wrap" << "wrap:0";
    QTest::newRow("zenkaku") << "表示" << "全角ハイライト" << "" << "zenkaku:1";
    QTest::newRow("whitespace") << "表示" << "空白文字を可視化" << "" << "whitespace:1";
    // All modes start from javascript, so five of the six rows show a real switch and the
    // javascript row shows that choosing the current mode keeps it.
    for (const char *mode : {"python", "javascript", "html", "c", "cpp", "text"})
        QTest::newRow(mode) << "言語モード" << mode << "javascript" << QStringLiteral("language:") + mode;
    QTest::newRow("search") << "検索" << "検索・置換" << "" << "window:検索・置換";
    QTest::newRow("goto") << "検索" << "指定行へジャンプ" << "" << "window:指定行へジャンプ";
    QTest::newRow("colours") << "色指定" << "色指定" << "" << "window:色指定";
}

void TestMainMenus::entries_reach_their_operations()
{
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, setup);
    QFETCH(QString, check);

    auto *editor = root->findChild<TextEditor *>();
    root->show();
    QVERIFY(QTest::qWaitForWindowActive(root));
    QTest::keyClicks(editor->text, QStringLiteral("hello"));
    // The setup word picks one branch. An empty word, or one without a branch here, leaves the
    // document as typed.
    if (setup == QLatin1String("undo"))
        editor->undo();
    else if (setup == QLatin1String("select"))
        editor->text->selectAll();
    else if (setup == QLatin1String("comment")) {
        // Typing over the selection replaces "hello" with "# hello", and the second selectAll()
        // gives the entry a selection to uncomment.
        editor->text->selectAll();
        QTest::keyClicks(editor->text, QStringLiteral("# hello"));
        editor->text->selectAll();
    } else if (setup == QLatin1String("blanks"))
        QTest::keyClicks(editor->text, QStringLiteral(" \t"));
    else if (setup == QLatin1String("clipboard"))
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    else if (setup == QLatin1String("light"))
        editor->set_light_theme();
    else if (setup == QLatin1String("font20"))
        editor->set_font_size(20);
    else if (setup == QLatin1String("wrap"))
        editor->toggle_wrap(true);
    else if (setup == QLatin1String("javascript"))
        editor->change_language(QStringLiteral("javascript"));
    // Drops what earlier rows and the preparation recorded, so that kinds() below reports only the
    // dialogs of the chosen entry.
    dialogs.shown.clear();

    // The prompt of an entry that asks gets its answer typed: "> " for the
    // prefix, 2 for the characters to remove.
    PromptDriver driver;
    // The answer must be ready before trigger(), because a prompt may wait for it inside that
    // call. On "hello", the prefix gives "> hello" and removing 2 characters gives "llo". Entries
    // that don't ask leave the answer unused.
    driver.answer(label == QStringLiteral("行頭に文字追加") ? QStringLiteral("> ") : QStringLiteral("2"));
    QAction *action = menu_entries::action(root, title, label);
    QVERIFY(action);
    action->trigger();

    // Splits at the first colon only: "font:13" gives kind "font" and value "13", "text:" gives an
    // empty value, and later colons would stay in the value.
    const QString kind = check.section(QLatin1Char(':'), 0, 0);
    const QString value = check.section(QLatin1Char(':'), 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (kind == QLatin1String("dialogs")) {
        QCOMPARE(dialogs.kinds(), value);
    } else if (kind == QLatin1String("info")) {
        QCOMPARE(dialogs.kinds(), QStringLiteral("info"));
        QVERIFY(dialogs.shown.first().text.contains(value));
    } else if (kind == QLatin1String("prompt")) {
        // Checks that the prompt really appeared, not just that the text ended up right.
        QVERIFY(driver.came);
        QCOMPARE(editor->text->toPlainText(), value);
    } else if (kind == QLatin1String("text")) {
        QCOMPARE(editor->text->toPlainText(), value);
    } else if (kind == QLatin1String("clipboard")) {
        QCOMPARE(QGuiApplication::clipboard()->text(), value);
    } else if (kind == QLatin1String("selection")) {
        QCOMPARE(editor->text->textCursor().selectedText(), value);
    } else if (kind == QLatin1String("theme")) {
        QCOMPARE(editor->theme_mode, value);
    } else if (kind == QLatin1String("font")) {
        QCOMPARE(editor->font_size, value.toInt());
    } else if (kind == QLatin1String("wrap")) {
        // Turns the value into a bool: "wrap:1" expects true and "wrap:0" expects false.
        QCOMPARE(editor->wrap_mode, value == QLatin1String("1"));
    } else if (kind == QLatin1String("zenkaku")) {
        // The flag and the check mark are tested together, so an entry that changes one without
        // the other fails.
        QCOMPARE(editor->highlight_zenkaku, true);
        QVERIFY(editor->zenkaku_var->isChecked());
    } else if (kind == QLatin1String("whitespace")) {
        QCOMPARE(editor->show_whitespace, true);
        QVERIFY(editor->whitespace_var->isChecked());
    } else if (kind == QLatin1String("language")) {
        QCOMPARE(editor->language_mode, value);
    } else if (kind == QLatin1String("window")) {
        // These entries open windows of their own, so the scripted dialogs must have recorded
        // nothing and exactly one window may carry the title.
        QCOMPARE(dialogs.kinds(), QString());
        QCOMPARE(open_windows::titled(value), 1);
    } else {
        // A row whose kind has no branch fails instead of passing without a check.
        QFAIL("unknown check");
    }
}

QTEST_MAIN(TestMainMenus)
#include "tst_main_menus.moc"
