#include <QtTest>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/menu_builder.h"
#include "app/text_editor.h"
#include "support/scripted_dialogs.h"

// The menu tree as the user sees it: menus, labels in order, separators,
// accelerator texts and check items.
class TestMainMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menu_titles();
    void menu_entries_data();
    void menu_entries();
    void check_items_start_unmarked();
    void no_tear_off();

private:
    QMenu *menu(const QString &title) const;
    static QString describe(const QMenu *menu);

    QMainWindow *root = nullptr;
    ScriptedDialogs dialogs;
};

void TestMainMenus::init()
{
    root = new QMainWindow;
    new TextEditor(root, &dialogs);
}

void TestMainMenus::cleanup()
{
    delete root;
}

QMenu *TestMainMenus::menu(const QString &title) const
{
    for (QAction *action : root->menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// One line per entry: "label|accelerator|check" or "---" for a separator.
QString TestMainMenus::describe(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("---");
            continue;
        }
        lines << QStringLiteral("%1|%2|%3")
                     .arg(MenuBuilder::label_of(action), MenuBuilder::accelerator_text_of(action),
                          action->isCheckable() ? QStringLiteral("check") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

void TestMainMenus::menu_titles()
{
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
    const QMenu *found = menu(title);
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
    for (QAction *action : root->menuBar()->actions())
        QVERIFY2(!action->menu()->isTearOffEnabled(), qPrintable(action->text()));
}

QTEST_MAIN(TestMainMenus)
#include "tst_main_menus.moc"
