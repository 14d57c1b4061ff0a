/*
 * Runs the colour settings dialog through its whole life: opening, editing, resetting, applying
 * and the ways of leaving without applying. A test gets a fresh, visible editor from init(), opens
 * the dialog with open_dialog() and edits through entry(page, row). What happened is judged from
 * two sides: tables() is kept as a snapshot and compared later, and screen() paints the text area
 * so that pixels_near() can look for a colour. Closing clears the editor's open flag and hides the
 * window at once, but the objects go later in the event loop, so their deletion is awaited and not
 * checked directly.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWheelEvent>
#include <memory>

#include "app/text_editor.h"
#include "dialogs/colour_entry.h"
#include "dialogs/colour_settings_dialog.h"
#include "dialogs/colour_settings_page.h"
#include "dialogs/colour_swatch.h"
#include "dialogs/palette_button.h"
#include "dialogs/palette_popup.h"
#include "support/editor_fixture.h"
#include "support/file_helpers.h"
#include "support/menu_entries.h"
#include "support/screen_rows.h"
#include "support/settle.h"
#include "view/text_area.h"

// The colour settings dialog as the user meets it: a real editor, the real
// dialog driven through its widgets, and the colours seen in the text area.
namespace {

// The ways to leave without applying, used as the data column of close_routes_discard().
enum class CloseRoute { CancelButton, WindowCloseButton, Escape };

// Pixels of `image` within `distance` of `colour` (sum of the channel differences).
int pixels_near(const QImage &image, const QColor &colour, int distance)
{
    // A distance of 0 counts exact matches only, which suits solid backgrounds. Text needs a
    // tolerance, because antialiasing blends glyph edges with the background: #FF20FF is 32 away
    // from #FF00FF and still counts at 90.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += screen_rows::colour_distance(image.pixelColor(x, y), colour) <= distance;
    return count;
}

}  // namespace

// addColumn() and QFETCH store the value in a QVariant-like form and need the type registered. The
// macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(CloseRoute)

class TestColourSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opens_once_and_returns_at_once();
    void window_layout();
    void pages_rows_and_headers();
    void close_routes_discard_data();
    void close_routes_discard();
    void return_in_entry_presses_nothing();
    void apply_writes_every_page();
    void apply_refuses_invalid_entries();
    void apply_without_change_recolours_and_closes();
    void light_colours_show_at_theme_switch();
    void zenkaku_background_recolours_at_once();
    void reset_then_cancel();
    void reset_then_apply();
    void save_key_inside_dialog_and_popup();
    void wheel_scrolls_page();

private:
    // Returns null when there is no dialog or it did not become active in time. Calling it while a
    // dialog is open gives back that same one.
    ColourSettingsDialog *open_dialog();
    // Page and row count from zero. Dark and light pages alternate, so even pages are dark and odd
    // ones light.
    ColourEntry *entry(int page, int row) const { return dialog()->pages().at(page)->rows().at(row).entry; }
    // Turns null only once the dialog has been deleted, not when it is hidden, so tests wait on it
    // after closing.
    ColourSettingsDialog *dialog() const { return editor()->color_window(); }
    TextEditor *editor() const { return fixture->editor; }
    // The text area as painted now.
    QImage screen() const { return editor()->text->viewport()->grab().toImage(); }
    // The three working tables, side by side.
    QList<ColourTable> tables() const
    {
        // The order matters to reset_then_cancel(), which uses a page's table number as an index
        // into the matching list of defaults.
        return {editor()->syntax_colors, editor()->text_mode_colors, editor()->zenkaku_colors};
    }
    QList<ColourTable> default_tables() const
    {
        return {editor()->_default_syntax_colors, editor()->_default_text_mode_colors,
                editor()->_default_zenkaku_colors};
    }

    // Owns the editor together with its windows and scripted dialogs for one test or data row.
    std::unique_ptr<EditorFixture> fixture;
};

void TestColourSettingsDialog::init()
{
    // Unlike the dialog's own opening, which each test does when it is ready, the editor is shown
    // here, so that texts and tables can be prepared first.
    fixture = std::make_unique<EditorFixture>();
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
}

void TestColourSettingsDialog::cleanup()
{
    fixture.reset();
}

ColourSettingsDialog *TestColourSettingsDialog::open_dialog()
{
    editor()->open_color_settings_window();
    ColourSettingsDialog *opened = dialog();
    // Waiting for activation matters to the key tests: focus and shortcuts go by the active
    // window.
    if (opened && !QTest::qWaitForWindowActive(opened))
        return nullptr;
    return opened;
}

// Tries to open a second dialog both by the direct call and by the menu, then closes the first and
// checks that opening works again.
void TestColourSettingsDialog::opens_once_and_returns_at_once()
{
    QVERIFY(!editor()->_color_window_open);
    // The opener returned while the dialog is up: it runs on events.
    ColourSettingsDialog *first = open_dialog();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(editor()->_color_window_open);

    editor()->open_color_settings_window();
    QCOMPARE(dialog(), first);
    // Counted among the main window's children, since a second dialog could exist even while
    // color_window() still names the first.
    QCOMPARE(fixture->root->findChildren<ColourSettingsDialog *>().size(), 1);

    // The menu entry reaches the same guard.
    QAction *entry = menu_entries::action(fixture->root, QStringLiteral("色指定"), QStringLiteral("色指定"));
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(fixture->root->findChildren<ColourSettingsDialog *>().size(), 1);

    first->cancel_button()->click();
    // The flag is what guards the opener, so it has to be cleared within the click and not when
    // the object is finally deleted.
    QVERIFY(!editor()->_color_window_open);
    QTRY_VERIFY(fixture->root->findChildren<ColourSettingsDialog *>().isEmpty());
    QVERIFY(open_dialog());
    QVERIFY(dialog() != nullptr);
    QCOMPARE(fixture->root->findChildren<ColourSettingsDialog *>().size(), 1);
}

void TestColourSettingsDialog::window_layout()
{
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("色指定"));
    QCOMPARE(window->size(), QSize(720, 640));
    QCOMPARE(window->minimumSize(), QSize(680, 560));
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), fixture->root.data());
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), window);

    QLabel *explanation = nullptr;
    QLabel *note = nullptr;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // These labels have no accessors, so they are told apart by how their text begins. The
        // search also returns the labels inside the pages, which match neither prefix.
        if (label->text().startsWith(QStringLiteral("シンタックスカラー")))
            explanation = label;
        else if (label->text().startsWith(QStringLiteral("※")))
            note = label;
    }
    QVERIFY(explanation && note);
    QCOMPARE(explanation->text(),
             QStringLiteral("シンタックスカラーを個別に指定できます。HEXコードまたはカラーマップから選択してください。"));
    QCOMPARE(note->text(),
             QStringLiteral("※ 設定値は現在のセッションに反映されます。保存・読み込み機能は将来追加可能な構造です。"));
    QCOMPARE(note->palette().color(QPalette::WindowText), QColor(QStringLiteral("#666666")));
    QVERIFY(explanation->palette().color(QPalette::WindowText) != QColor(QStringLiteral("#666666")));

    // Top to bottom, with the space each item keeps around it.
    const QRect explained = explanation->geometry();
    const QRect noted = note->geometry();
    const QRect notebook = window->notebook()->geometry();
    const QRect reset = window->reset_button()->geometry();
    const QRect apply = window->apply_button()->geometry();
    const QRect cancel = window->cancel_button()->geometry();
    QCOMPARE(explained.topLeft(), QPoint(12, 12));
    // The label starts 4 pixels below the explanation; the 1 is there because QRect::bottom() is
    // the last row inside the rectangle.
    QCOMPARE(noted.topLeft(), QPoint(12, explained.bottom() + 1 + 4));
    // Two separate margins of 8 meet here, one below the note and one above the notebook.
    QCOMPARE(notebook.topLeft(), QPoint(12, noted.bottom() + 1 + 8 + 8));
    QCOMPARE(notebook.width(), 720 - 2 * 12);
    // The button row: reset at the left edge, cancel at the right, apply 6 pixels left of it.
    QCOMPARE(window->reset_button()->parentWidget()->geometry().top(), notebook.bottom() + 1 + 8);
    QCOMPARE(window->reset_button()->parentWidget()->geometry().bottom(), 640 - 12 - 1);
    // Button geometry is relative to the row widget that holds them, so the row's position is
    // added before comparing with the window's edges.
    const QPoint row_origin = window->reset_button()->parentWidget()->pos();
    QCOMPARE(row_origin.x() + reset.left(), 12);
    QCOMPARE(row_origin.x() + cancel.right(), 720 - 12 - 1);
    QCOMPARE(apply.right() + 1 + 6, cancel.left());
    QCOMPARE(window->reset_button()->text(), QStringLiteral("初期値に戻す"));
    QCOMPARE(window->apply_button()->text(), QStringLiteral("適用"));
    QCOMPARE(window->cancel_button()->text(), QStringLiteral("キャンセル"));

    // The notebook grows with the window.
    window->resize(800, 700);
    // 800 - 24 = 776. The layout follows the resize through events, hence the waiting comparison.
    QTRY_COMPARE(window->notebook()->width(), 800 - 2 * 12);
    // The window grew from 640 to 700 and the notebook takes all 60 pixels; the labels and the
    // button row keep their height.
    QCOMPARE(window->notebook()->geometry().height(), notebook.height() + 60);
}

// Compares every page with an expected title, list of keys, list of labels and table, then checks
// how the first page's rows and headers line up.
void TestColourSettingsDialog::pages_rows_and_headers()
{
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    const QStringList syntax_labels{"通常文字", "キーワード", "名前", "文字列", "コメント",
                                    "数値", "演算子", "句読点・括弧", "エラー", "その他"};
    const QStringList syntax_keys{"default", "keyword", "name", "string", "comment",
                                  "number", "operator", "punctuation", "error", "generic"};
    const QStringList text_labels{"半角英字", "半角数字", "半角記号", "全角文字", "半角カナ", "その他Unicode"};
    const QStringList text_keys{"ascii_letter", "ascii_digit", "ascii_symbol",
                                "fullwidth", "halfwidth_kana", "other_unicode"};
    const QStringList zenkaku_labels{"全角ハイライト背景", "全角ハイライト文字"};
    const QStringList zenkaku_keys{"background", "foreground"};
    // Holds references, so the lists above and the editor's tables must outlive it. Keys and
    // labels are parallel: the label at an index names the colour stored under the key at that
    // index.
    const struct
    {
        const char *title;
        const QStringList &keys;
        const QStringList &labels;
        const ColourTable &table;
        const char *theme;
    } expected[] = {
        {"プログラム言語(ダーク)", syntax_keys, syntax_labels, editor()->syntax_colors, "dark"},
        {"プログラム言語(ライト)", syntax_keys, syntax_labels, editor()->syntax_colors, "light"},
        {"テキスト(ダーク)", text_keys, text_labels, editor()->text_mode_colors, "dark"},
        {"テキスト(ライト)", text_keys, text_labels, editor()->text_mode_colors, "light"},
        {"全角ハイライト(ダーク)", zenkaku_keys, zenkaku_labels, editor()->zenkaku_colors, "dark"},
        {"全角ハイライト(ライト)", zenkaku_keys, zenkaku_labels, editor()->zenkaku_colors, "light"},
    };

    QTabWidget *notebook = window->notebook();
    QCOMPARE(notebook->count(), 6);
    QCOMPARE(notebook->currentIndex(), 0);
    QCOMPARE(notebook->currentWidget(), window->pages().first());
    QCOMPARE(window->pages().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString title = QString::fromUtf8(expected[i].title);
        QCOMPARE(notebook->tabText(i), title);
        ColourSettingsPage *page = window->pages()[i];
        QCOMPARE(notebook->widget(i), page);
        // A page is laid out once it is shown.
        notebook->setCurrentIndex(i);
        settle();
        QCOMPARE(page->definition().title, title);
        QCOMPARE(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(page->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(page->frameShape(), QFrame::NoFrame);
        // The page sizes its content itself and does not stretch it to the viewport.
        QVERIFY(!page->widgetResizable());

        QStringList headers;
        for (QLabel *header : page->headers()) {
            headers << header->text();
            QCOMPARE(header->font().pointSize(), 9);
            QVERIFY(header->font().bold());
            QCOMPARE(header->contentsMargins(), QMargins(8, 8, 8, 8));
        }
        QCOMPARE(headers, (QStringList{"項目", "色見本", "色コード", "選択"}));
        // The mask drops the vertical flags, so that only the horizontal alignment is compared.
        QCOMPARE(page->headers()[0]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        for (int column = 1; column < 4; ++column)
            QCOMPARE(page->headers()[column]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        QStringList keys, labels;
        for (const ColourSettingsPage::Row &row : page->rows()) {
            // The same table serves two pages; the theme name picks which half of it the page
            // shows.
            const QString value = expected[i].table.value(expected[i].theme, row.key);
            keys << row.key;
            labels << row.label->text();
            QCOMPARE(row.swatch->size(), QSize(52, 24));
            QCOMPARE(row.swatch->lineWidth(), 1);
            QCOMPARE(row.swatch->colour(), QColor(value));
            QCOMPARE(row.entry->text(), value);
            QVERIFY(row.entry->width() >= 16 * row.entry->fontMetrics().averageCharWidth());
            QCOMPARE(row.choose_button->text(), QStringLiteral("色選択"));
            QCOMPARE(row.palette_button->text(), QStringLiteral("パレット"));
            QVERIFY(row.choose_button->width() >= 7 * row.choose_button->fontMetrics().averageCharWidth());
            QVERIFY(row.palette_button->width() >= 8 * row.palette_button->fontMetrics().averageCharWidth());
            // The gap is the left edge of the right button minus the first column after the left
            // button, that is right() + 1.
            QCOMPARE(row.palette_button->x() - row.choose_button->geometry().right() - 1, 3);
            QCOMPARE(row.label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }
        // Compared as whole lists after the loop, which catches a missing, extra or misplaced row
        // as well as a wrong name.
        QCOMPARE(keys, expected[i].keys);
        QCOMPARE(labels, expected[i].labels);
    }
    // Rows stand in order below the header, their cells in the header's columns.
    notebook->setCurrentIndex(0);
    settle();
    const ColourSettingsPage *first = window->pages()[0];
    // Headers and cells need not share a parent, so both are mapped to window coordinates before
    // being compared.
    const auto centre_x = [](const QWidget *widget) {
        return widget->mapTo(widget->window(), widget->rect().center()).x();
    };
    const auto top_y = [](const QWidget *widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).y(); };
    for (int row = 1; row < first->rows().size(); ++row)
        QVERIFY(top_y(first->rows()[row].entry) > top_y(first->rows()[row - 1].entry));
    QVERIFY(top_y(first->rows()[0].entry) > top_y(first->headers()[2]));
    // One pixel of slack, because centring an odd width in an even one (or the reverse) has to
    // round.
    QVERIFY(std::abs(centre_x(first->rows()[0].swatch) - centre_x(first->headers()[1])) <= 1);
    QVERIFY(std::abs(centre_x(first->rows()[0].entry) - centre_x(first->headers()[2])) <= 1);
}

void TestColourSettingsDialog::close_routes_discard_data()
{
    QTest::addColumn<CloseRoute>("route");
    QTest::newRow("キャンセル") << CloseRoute::CancelButton;
    QTest::newRow("the window's close button") << CloseRoute::WindowCloseButton;
    QTest::newRow("Escape") << CloseRoute::Escape;
}

// Leaves unsaved edits on the first and last pages and a palette popup open, then closes by the
// given route. The edits must be dropped and the popup must go along with the dialog.
void TestColourSettingsDialog::close_routes_discard()
{
    QFETCH(CloseRoute, route);
    const QList<ColourTable> before = tables();
    // A QPointer, since the dialog is deleted during the test and a plain pointer would dangle in
    // the checks below.
    QPointer<ColourSettingsDialog> window = open_dialog();
    QVERIFY(window);
    entry(0, 1)->setText(QStringLiteral("#123456"));
    entry(5, 0)->setText(QStringLiteral("#654321"));
    window->pages()[0]->rows()[1].palette_button->click();
    QPointer<PalettePopup> popup = window->findChild<PalettePopup *>();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));

    switch (route) {
    case CloseRoute::CancelButton:
        window->cancel_button()->click();
        break;
    case CloseRoute::WindowCloseButton:
        QVERIFY(window->close());
        break;
    case CloseRoute::Escape:
        QVERIFY(QTest::qWaitForWindowActive(window));
        // With the focus in an entry, Escape must still get through to the dialog.
        entry(0, 1)->setFocus();
        // The press alone: the window is gone before a release could reach it.
        QTest::keyPress(window->windowHandle(), Qt::Key_Escape);
        break;
    }
    QVERIFY(!editor()->_color_window_open);
    // Hidden at once (and, after a key, perhaps already deleted).
    QVERIFY(!window || !window->isVisible());
    QVERIFY(!popup || !popup->isVisible());
    // Deletion waits for the event loop. The popup is a child of the dialog and so cannot outlive
    // it.
    QTRY_VERIFY(window.isNull());
    QVERIFY(!editor()->color_window());
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(tables(), before);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Opening again shows the tables, not the discarded edits.
    QVERIFY(open_dialog());
    // The default dark keyword colour, not the #123456 typed before closing.
    QCOMPARE(entry(0, 1)->text(), QStringLiteral("#569CD6"));
}

void TestColourSettingsDialog::return_in_entry_presses_nothing()
{
    const QList<ColourTable> before = tables();
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // In a QDialog, Return presses a default button, or an auto-default one, even while an
        // entry has the focus. Both properties must be off for each button, including those of the
        // rows.
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
    }
    ColourEntry *typed = entry(0, 0);
    typed->setFocus();
    QCOMPARE(window->focusWidget(), typed);
    typed->setText(QStringLiteral("#123456"));
    fixture->dialogs.shown.clear();

    // Sent to the native window, so that Qt passes the key to the focus widget as it does for real
    // typing. Key_Enter is the one on the numeric keypad and is handled separately.
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QTest::keyClick(window->windowHandle(), Qt::Key_Enter);
    settle();
    QCOMPARE(fixture->dialogs.kinds(), QString());     // no chooser, no error box
    QCOMPARE(typed->text(), QStringLiteral("#123456"));  // not reset
    QVERIFY(window->isVisible());                       // neither applied nor cancelled
    QVERIFY(window->findChildren<PalettePopup *>().isEmpty());
    QCOMPARE(tables(), before);
}

// Edits four pages covering all three tables and applies once. Stored values come out without
// blanks, in upper case and with six digits, for example "#f0E" as "#FF00EE".
void TestColourSettingsDialog::apply_writes_every_page()
{
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    entry(0, 1)->setText(QStringLiteral("  #abc  "));                  // dark keyword
    // Full-width spaces around the value must be dropped just like the ASCII ones on the line
    // above.
    entry(1, 3)->setText(QStringLiteral("\u3000#0a6e3c\u3000"));        // light string
    entry(2, 5)->setText(QStringLiteral("#f0E"));                      // dark other Unicode
    entry(5, 0)->setText(QStringLiteral("#00ff00"));                   // light full-width background
    fixture->dialogs.shown.clear();
    window->apply_button()->click();

    QCOMPARE(fixture->dialogs.kinds(), QString());
    QCOMPARE(editor()->syntax_colors.value("dark", "keyword"), QStringLiteral("#AABBCC"));
    QCOMPARE(editor()->syntax_colors.value("light", "string"), QStringLiteral("#0A6E3C"));
    QCOMPARE(editor()->text_mode_colors.value("dark", "other_unicode"), QStringLiteral("#FF00EE"));
    QCOMPARE(editor()->zenkaku_colors.value("light", "background"), QStringLiteral("#00FF00"));
    // The rest as they were.
    QCOMPARE(editor()->syntax_colors.value("dark", "string"), QStringLiteral("#CE9178"));
    QCOMPARE(editor()->zenkaku_colors.value("dark", "background"), QStringLiteral("#D32F2F"));
    // Closed, and the next opening shows what was applied.
    QVERIFY(!editor()->_color_window_open);
    QVERIFY(!window->isVisible());
    // The next opening should build a new dialog from the tables, so the old one has to be gone
    // before it is asked for.
    QTRY_VERIFY(!editor()->color_window());
    QVERIFY(open_dialog());
    QCOMPARE(entry(0, 1)->text(), QStringLiteral("#AABBCC"));
    QCOMPARE(dialog()->pages()[0]->rows()[1].swatch->colour(), QColor(QStringLiteral("#AABBCC")));
}

// One valid change and two invalid ones on different pages. Apply has to check everything before
// writing anything, or the valid change would slip into the table while the others are refused.
void TestColourSettingsDialog::apply_refuses_invalid_entries()
{
    const QList<ColourTable> before = tables();
    editor()->text->setPlainText(QStringLiteral("def f():\n    return 1\n"));
    // Grabbed before the dialog opens, as the picture the refused apply must leave untouched.
    const QImage shown = screen();
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    entry(0, 1)->setText(QStringLiteral("#FF0000"));   // a valid change on page 1
    entry(4, 0)->setText(QStringLiteral("#12345"));    // page 5, background: five digits
    entry(1, 6)->setText(QString());                   // page 2, operator: empty
    fixture->dialogs.shown.clear();
    window->apply_button()->click();

    QCOMPARE(fixture->dialogs.kinds(), QStringLiteral("error"));
    const ScriptedDialogs::Shown &box = fixture->dialogs.shown.first();
    QCOMPARE(box.title, QStringLiteral("色コードエラー"));
    // Each line is the page title and the row label. They come in page order, so page 2 precedes
    // page 5 although its entry was emptied last, and the valid entry on page 1 is not listed.
    QCOMPARE(box.text, QStringLiteral("以下の色コードを確認してください。\n\n"
                                      "プログラム言語(ライト): 演算子\n"
                                      "全角ハイライト(ダーク): 全角ハイライト背景"));
    // The error box belongs to the settings dialog, whereas the colour chooser is owned by the
    // main window.
    QCOMPARE(box.owner.data(), window);
    // Nothing written, nothing recoloured; the dialog stays with the entries as typed.
    QCOMPARE(tables(), before);
    QCOMPARE(screen(), shown);
    QVERIFY(editor()->_color_window_open);
    QVERIFY(window->isVisible());
    QCOMPARE(entry(0, 1)->text(), QStringLiteral("#FF0000"));
    QCOMPARE(entry(4, 0)->text(), QStringLiteral("#12345"));
    QCOMPARE(entry(1, 6)->text(), QString());

    // Mended, the same apply goes through.
    entry(4, 0)->setText(QStringLiteral("#123456"));
    entry(1, 6)->setText(QStringLiteral("#654321"));
    window->apply_button()->click();
    // The record was not cleared after the first attempt, so a single "error" means that the
    // second apply showed no further box.
    QCOMPARE(fixture->dialogs.kinds(), QStringLiteral("error"));
    QCOMPARE(editor()->syntax_colors.value("dark", "keyword"), QStringLiteral("#FF0000"));
    QCOMPARE(editor()->zenkaku_colors.value("dark", "background"), QStringLiteral("#123456"));
    QVERIFY(!editor()->_color_window_open);
}

void TestColourSettingsDialog::apply_without_change_recolours_and_closes()
{
    editor()->text->setPlainText(QStringLiteral("def f():\n    return 1\n"));
    // Forces a paint while the keywords still have their old colour, so the change below has
    // something on display to differ from.
    screen();  // coloured as shown
    // A colour changed behind the display's back shows only once re-applied.
    editor()->syntax_colors.set("dark", "keyword", "#FF00FF");
    // None in magenta yet: writing to the table does not by itself recolour the text.
    QCOMPARE(pixels_near(screen(), QColor(0xFF, 0, 0xFF), 90), 0);
    // Taken after the direct change, so that equality later shows apply wrote back exactly what
    // the dialog had loaded.
    const QList<ColourTable> before = tables();

    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    window->apply_button()->click();
    QCOMPARE(tables(), before);
    // Apply recolours even when no entry was edited, so the "def" and "return" of the sample text
    // now turn magenta.
    QVERIFY(pixels_near(screen(), QColor(0xFF, 0, 0xFF), 90) > 0);
    QVERIFY(!editor()->_color_window_open);
    QTRY_VERIFY(!editor()->color_window());
}

// Changes a colour of the theme that is not in use. The table must have it at once, but the
// display only after the switch.
void TestColourSettingsDialog::light_colours_show_at_theme_switch()
{
    editor()->text->setPlainText(QStringLiteral("def f():\n    return 1\n"));
    const QColor magenta(0xFF, 0, 0xFF);
    const QImage dark = screen();
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    // Short form, stored as #FF00FF with each digit doubled.
    entry(1, 1)->setText(QStringLiteral("#f0f"));  // light keyword
    window->apply_button()->click();
    QCOMPARE(editor()->syntax_colors.value("light", "keyword"), QStringLiteral("#FF00FF"));
    // Compared pixel for pixel: apply does recolour the text, but with the dark colours, which
    // have not changed.
    QCOMPARE(screen(), dark);

    editor()->set_light_theme();
    QVERIFY(pixels_near(screen(), magenta, 90) > 0);
    editor()->set_dark_theme();
    // Back in the dark theme the light keyword colour has to disappear again.
    QCOMPARE(pixels_near(screen(), magenta, 90), 0);
}

// Replaces the highlight background for both themes and looks for the old, the new and the
// inactive colour in the painted text.
void TestColourSettingsDialog::zenkaku_background_recolours_at_once()
{
    editor()->text->setPlainText(QStringLiteral("漢字 かな\nabc 全角"));
    editor()->toggle_zenkaku_highlight();
    const QColor red(QStringLiteral("#D32F2F"));
    const QColor green(0, 0xFF, 0);
    // Solid fill is matched exactly, and more than 100 pixels rules out a few stray ones. It also
    // shows that the highlight is on before anything is changed.
    QVERIFY(pixels_near(screen(), red, 0) > 100);

    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    entry(5, 0)->setText(QStringLiteral("#0000FF"));  // light: not shown
    entry(4, 0)->setText(QStringLiteral("#00FF00"));  // dark
    window->apply_button()->click();
    const QImage image = screen();
    QCOMPARE(pixels_near(image, red, 0), 0);
    QVERIFY(pixels_near(image, green, 0) > 100);
    // Blue was set for the light theme, so seeing it here would mean that the two pages had been
    // mixed up.
    QCOMPARE(pixels_near(image, QColor(0, 0, 0xFF), 0), 0);
}

// Reset fills the entries with the defaults but leaves the tables alone until apply, so cancelling
// afterwards must keep the earlier non-default values.
void TestColourSettingsDialog::reset_then_cancel()
{
    // Tables that differ from the defaults, applied before.
    editor()->syntax_colors.set("dark", "comment", "#010203");
    editor()->zenkaku_colors.set("light", "foreground", "#040506");
    const QList<ColourTable> before = tables();

    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    // Reset must replace invalid text too, without complaining about it.
    entry(2, 2)->setText(QStringLiteral("junk"));
    window->reset_button()->click();
    QCOMPARE(fixture->dialogs.kinds(), QString());  // asks nothing
    QVERIFY(window->isVisible());
    const QList<ColourTable> defaults = default_tables();
    for (ColourSettingsPage *page : window->pages()) {
        // The page's table number is the position in the list, so default_tables() has to keep the
        // order syntax, text mode, zenkaku.
        const ColourTable &table = defaults[int(page->definition().table)];
        for (const ColourSettingsPage::Row &row : page->rows()) {
            const QString value = table.value(page->definition().theme, row.key);
            QCOMPARE(row.entry->text(), value);
            QCOMPARE(row.swatch->colour(), QColor(value));
        }
    }
    // Still holds the two custom colours set at the start, though every entry on display now shows
    // a default.
    QCOMPARE(tables(), before);

    window->cancel_button()->click();
    QCOMPARE(tables(), before);
}

void TestColourSettingsDialog::reset_then_apply()
{
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    entry(0, 0)->setText(QStringLiteral("#111111"));
    entry(3, 5)->setText(QStringLiteral("#222222"));
    entry(4, 1)->setText(QStringLiteral("#333333"));
    window->apply_button()->click();
    // Makes sure the tables really left their defaults; otherwise the final comparison would hold
    // even if reset did nothing.
    QVERIFY(tables() != default_tables());

    window = open_dialog();
    QVERIFY(window);
    // These are three hex digits and thus a valid colour, #BBAADD. Apply would store it if the
    // reset left it in place.
    entry(1, 1)->setText(QStringLiteral("#bad"));
    // Takes the dialog by reference, so it must be called while the window is alive, before apply
    // closes it.
    editor()->_reset_color_dialog(*window);  // what the button runs
    window->apply_button()->click();
    QCOMPARE(tables(), default_tables());
    QVERIFY(!editor()->_color_window_open);
}

// Ctrl+S has to save the file even when pressed in the modal settings dialog or in a palette popup
// on top of it.
void TestColourSettingsDialog::save_key_inside_dialog_and_popup()
{
    const QString path = fixture->path(QStringLiteral("main.py"));
    QVERIFY(test_files::put_bytes(path, "x = 1\n"));
    fixture->open(path);
    QCOMPARE(editor()->filename, std::optional<QString>(path));
    editor()->text->moveCursor(QTextCursor::Start);
    // Inserted at the start of "x = 1", this makes the document modified, so there is something
    // for the save to write.
    QTest::keyClicks(editor()->text, QStringLiteral("# "));

    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    entry(0, 0)->setFocus();
    QCOMPARE(window->focusWidget(), entry(0, 0));
    // Goes through the window and not straight to the entry, so the shortcut takes the way it
    // would with a real keyboard.
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test_files::file_bytes(path), QByteArray("# x = 1\n"));
    QVERIFY(!fixture->modified());
    // The key reached the editor, not the entry.
    QCOMPARE(entry(0, 0)->text(), QStringLiteral("#D4D4D4"));

    // Sent directly to the text area. The cursor still stands after "# ", so the next save must
    // contain "# yx = 1".
    QTest::keyClicks(editor()->text, QStringLiteral("y"));
    window->pages()[0]->rows()[0].palette_button->click();
    auto *popup = window->findChild<PalettePopup *>();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowActive(popup));
    // The focus is put on a colour button to show that it does not swallow the shortcut either.
    popup->buttons().first()->setFocus();
    QCOMPARE(popup->focusWidget(), popup->buttons().first());
    QTest::keyClick(popup->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test_files::file_bytes(path), QByteArray("# yx = 1\n"));
    // Saving from the popup must not count as a choice, which would have closed it.
    QVERIFY(popup->isVisible());
}

void TestColourSettingsDialog::wheel_scrolls_page()
{
    ColourSettingsDialog *window = open_dialog();
    QVERIFY(window);
    ColourSettingsPage *page = window->pages()[0];
    // Fewer rows fit than the page holds (as in a small window).
    page->setFixedHeight(120);
    settle();
    QScrollBar *bar = page->verticalScrollBar();
    // Without anything to scroll, the checks below would prove nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // The scrollable region spans exactly the rows.
    QCOMPARE(bar->maximum(), page->widget()->height() - page->viewport()->height());

    // A wheel turn over the rows. (Qt hands a wheel event from a row's
    // widget on to the page only when it came from the platform, which a
    // test cannot make; the page is where it ends.)
    QWidget *under = page->viewport();
    // A point just inside the second row's entry, in viewport coordinates, as a wheel event over
    // that row would carry.
    const QPoint at = page->rows()[1].entry->mapTo(under, QPoint(2, 2));
    // Sends one wheel step and reports whether it was accepted. Angle deltas are in eighths of a
    // degree, so 120 is the usual 15-degree notch; negative scrolls down.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers synchronously, so the event may live on the stack and the scroll
        // bar can be read right after.
        QApplication::sendEvent(under, &wheel);
        return wheel.isAccepted();
    };
    QVERIFY(turn(-120));
    QVERIFY(bar->value() > 0);
    const int scrolled = bar->value();
    QVERIFY(turn(120));
    // Only a move back up is required, not an exact position, since the step size depends on the
    // scroll bar's settings.
    QVERIFY(bar->value() < scrolled);
}

// As the class is declared in a source file, the moc output included below supplies its Q_OBJECT
// code.
QTEST_MAIN(TestColourSettingsDialog)
#include "tst_colour_settings_dialog.moc"
