/*
 * Builds a TextEditor inside a new QMainWindow and checks what the user meets before doing
 * anything: field values, title, labels, fonts, text area options and icon. init() makes a new
 * window and editor before each test and cleanup() deletes the window, so a font or title changed
 * by one test does not reach the next. The ScriptedDialogs member is different: it lives as long
 * as the test object and is handed to each editor in turn. Tests that depend on real windows or
 * key input show the root and wait for it to be exposed first.
 */
#include <QtTest>

#include <QLabel>
#include <QMainWindow>
#include <QTextDocument>

#include "app/app_icon.h"
#include "app/main_window_icon.h"
#include "dialogs/colour_settings_dialog.h"
#include "dialogs/palette_popup.h"
#include "view/text_area.h"
#include "app/text_editor.h"
#include "view/line_number_gutter.h"
#include "support/scripted_dialogs.h"

// The state of a freshly started editor.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fields();
    void window();
    void labels();
    void fonts();
    void fonts_are_two_objects_resized_in_place();
    void text_area_options();
    void icon();
    void icon_is_the_main_window_s_only();
    void typing_marks_title();

private:
    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestStartup::init()
{
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
}

void TestStartup::cleanup()
{
    delete root;
}

void TestStartup::fields()
{
    QVERIFY(!editor->filename.has_value());
    QCOMPARE(editor->language_mode, QStringLiteral("python"));
    QCOMPARE(editor->theme_mode, QStringLiteral("dark"));
    QCOMPARE(editor->wrap_mode, false);
    QCOMPARE(editor->highlight_zenkaku, false);
    QCOMPARE(editor->show_whitespace, false);
    QCOMPARE(editor->tab_width, 4);
    QCOMPARE(editor->font_size, 12);
    QCOMPARE(editor->min_font_size, 8);
    QCOMPARE(editor->max_font_size, 40);
    QCOMPARE(editor->_search_window_open, false);
    QCOMPARE(editor->_color_window_open, false);
    QCOMPARE(editor->current_comment_token, QStringLiteral("#"));
    QCOMPARE(editor->find_str, QString());
    QVERIFY(editor->search_positions.isEmpty());
    // No position is selected: -1 is outside every list, and 0 would claim a first match in the
    // empty one above.
    QCOMPARE(editor->search_index, -1);
    QCOMPARE(editor->_case_sensitive, false);
    QCOMPARE(editor->text->toPlainText(), QString());
    // buffer_text() is not the widget's plain text: for an empty document it still yields one line
    // feed, where toPlainText() yields nothing.
    QCOMPARE(editor->buffer_text(), QStringLiteral("\n"));
    QVERIFY(!editor->text->document()->isModified());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestStartup::window()
{
    QCOMPARE(root->windowTitle(), QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - 無題"));
    // The window has not been shown or laid out on screen, so this size has to come from the
    // editor's construction.
    QCOMPARE(root->size(), QSize(1000, 700));
}

void TestStartup::labels()
{
    QCOMPARE(editor->language_label->text(), QStringLiteral("現在の言語モード：python"));
    QCOMPARE(editor->font_size_label->text(), QStringLiteral("文字サイズ: 12"));
    QCOMPARE(editor->wrap_label->text(), QStringLiteral("折り返し: OFF"));
}

void TestStartup::fonts()
{
    // family() returns the name that was asked for, so this holds even where Consolas is not
    // installed. The QFontInfo check at the end looks at the font that was really matched.
    QCOMPARE(editor->editor_font.family(), QStringLiteral("Consolas"));
    QCOMPARE(editor->line_number_font.family(), editor->editor_font.family());
    QCOMPARE(editor->editor_font.pointSize(), 12);
    QCOMPARE(editor->line_number_font.pointSize(), 12);
    // The text area shows the editor font, the gutter the line-number font.
    QCOMPARE(editor->text->font().toString(), editor->editor_font.toString());
    QCOMPARE(editor->line_numbers->font().toString(), editor->line_number_font.toString());
    // Whatever family stands in for Consolas, it is monospaced.
    QVERIFY(QFontInfo(editor->text->font()).fixedPitch());
}

// The two fonts are separate objects, each resized in place and shown by its
// own widget: a mark set on the line-number font alone stays with it, and
// only with it, through a size change.
void TestStartup::fonts_are_two_objects_resized_in_place()
{
    editor->line_number_font.setItalic(true);
    // 20 lies inside the 8 to 40 range that fields() checks, so the size is not subject to either
    // limit.
    editor->set_font_size(20);

    QCOMPARE(editor->editor_font.pointSize(), 20);
    QCOMPARE(editor->line_number_font.pointSize(), 20);
    QVERIFY(editor->line_number_font.italic());
    QVERIFY(!editor->editor_font.italic());
    // A widget keeps its own copy of a QFont, so resizing the editor's objects is not enough:
    // equality here means the changed fonts were handed to the widgets again. toString() includes
    // the italic flag, so the gutter must show that as well.
    QCOMPARE(editor->text->font().toString(), editor->editor_font.toString());
    QCOMPARE(editor->line_numbers->font().toString(), editor->line_number_font.toString());
}

void TestStartup::text_area_options()
{
    QCOMPARE(editor->text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(editor->text->isUndoRedoEnabled());
    // The tab stop is a distance in pixels, not a count of characters: tab_width 4 times the
    // advance of one space. With a space 7.5 wide the stop is at 30. The floating-point metrics
    // matter, since a rounded advance would be multiplied by four along with its error.
    const qreal space = QFontMetricsF(editor->editor_font).horizontalAdvance(QLatin1Char(' '));
    QCOMPARE(editor->text->tabStopDistance(), 4 * space);
    QCOMPARE(editor->text->document()->documentMargin(), 4.0);
}

void TestStartup::icon()
{
    QCOMPARE(app_icon::gif_data().size(), 412);
    // The 89a form of GIF is the one that can mark a transparent colour; the alpha channel check
    // below confirms that decoding keeps it.
    QVERIFY(app_icon::gif_data().startsWith("GIF89a"));
    const QImage image = app_icon::image();
    QCOMPARE(image.size(), QSize(16, 16));
    QVERIFY(image.hasAlphaChannel());
}

// Qt would show the main window's icon on every window it owns; the other
// windows, down to one owned by another dialog, carry none.
void TestStartup::icon_is_the_main_window_s_only()
{
    new MainWindowIcon(*root, app_icon::image());
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    // QImage comparison takes the pixel format into account, so both sides are converted to
    // ARGB32; otherwise equal pixels could compare as different.
    QCOMPARE(root->windowIcon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
             app_icon::image().convertToFormat(QImage::Format_ARGB32));

    editor->open_search_window();
    editor->open_color_settings_window();
    ColourSettingsDialog *colours = editor->color_window();
    QVERIFY(colours);
    // Built on the colour dialog rather than on root, which gives the case of a window two steps
    // away from the one with the icon.
    auto *popup = new PalettePopup(QStringList{QStringLiteral("#FF0000")}, colours);
    popup->show();
    editor->open_goto_window();

    QStringList seen;
    // The list also holds top-level widgets that are not on screen, so hidden ones are skipped
    // along with root.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window == root)
            continue;
        seen << window->windowTitle();
        QVERIFY2(window->windowIcon().isNull(), qPrintable(window->windowTitle()));
        // The native window behind the widget has an icon of its own, separate from the widget's
        // property, and both have to be empty. windowHandle() can be used here because hidden
        // widgets, which may not have a native window yet, were skipped above.
        QVERIFY2(window->windowHandle()->icon().isNull(), qPrintable(window->windowTitle()));
    }
    QStringList expected{QStringLiteral("カラーマップ"), QStringLiteral("色指定"), QStringLiteral("指定行へジャンプ"),
                         QStringLiteral("検索・置換")};
    // topLevelWidgets() promises no order, so both lists are sorted. Comparing the titles also
    // proves that all four windows were open; without it, a window that failed to appear would
    // pass the loop unnoticed.
    seen.sort();
    expected.sort();
    QCOMPARE(seen, expected);
    QVERIFY(!root->windowIcon().isNull());
}

void TestStartup::typing_marks_title()
{
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    QTest::keyClick(editor->text, Qt::Key_A);
    // Polls, because the title may follow the key press only after events are processed. The
    // second key changes nothing in the title, so a plain comparison is enough there.
    QTRY_COMPARE(root->windowTitle(), QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - 無題 *"));
    QTest::keyClick(editor->text, Qt::Key_B);
    QCOMPARE(editor->text->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(root->windowTitle(), QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - 無題 *"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
