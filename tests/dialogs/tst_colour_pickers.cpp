/*
 * Exercises the ways a colour row can change: typing in its entry, answering the scripted colour
 * chooser, and clicking in a palette popup. Each test starts from init(), which builds a fresh
 * editor, shows it and opens the settings dialog, so a test body can go straight to row(page,
 * index). Input goes in through the row's own widgets or through the editor operation behind them,
 * and the result is read back from that row's entry and swatch. Tests that pick a colour also
 * compare the editor's tables with their defaults, because picking must not write them.
 */
#include <QtTest>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>
#include <memory>

#include "app/text_editor.h"
#include "dialogs/colour_entry.h"
#include "dialogs/colour_settings_dialog.h"
#include "dialogs/colour_settings_page.h"
#include "dialogs/colour_swatch.h"
#include "dialogs/palette_button.h"
#include "dialogs/palette_popup.h"
#include "support/editor_fixture.h"
#include "support/settle.h"

// The swatch, the standard colour chooser (scripted) and the palette popups
// of the colour rows, in a real colour settings dialog.
class TestColourPickers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so no colour or popup carries over from
    // one case to the next.
    void init();
    void cleanup();
    void swatch_follows_typing();
    void chooser_data();
    void chooser();
    void palette_popup_window();
    void palette_buttons_show_only_their_colour();
    void popups_fill_their_own_rows();
    void popup_closed_by_its_close_button();

private:
    // Both indices count from zero. The settings dialog must exist, since color_window() is
    // dereferenced unchecked; init() sees to that.
    const ColourSettingsPage::Row &row(int page, int index) const
    {
        return editor()->color_window()->pages().at(page)->rows().at(index);
    }
    TextEditor *editor() const { return fixture->editor; }
    PalettePopup *open_popup(const ColourSettingsPage::Row &from);

    // Owns the editor and its windows for one test. The pointers that editor() and row() lead to
    // end with it.
    std::unique_ptr<EditorFixture> fixture;
};

void TestColourPickers::init()
{
    fixture = std::make_unique<EditorFixture>();
    fixture->root->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->root));
    editor()->open_color_settings_window();
    QVERIFY(editor()->color_window());
    // Key clicks and focus changes need an active window, so the tests wait for the dialog and not
    // just for the main window.
    QVERIFY(QTest::qWaitForWindowActive(editor()->color_window()));
}

void TestColourPickers::cleanup()
{
    fixture.reset();
}

// Presses the row's palette button and finds the popup this created by comparing the dialog's
// children before and after. Returns null when no new popup appeared or it was not exposed in
// time, so callers check the result before using it.
PalettePopup *TestColourPickers::open_popup(const ColourSettingsPage::Row &from)
{
    // Taken before the click: popups opened earlier are still children of the dialog and would
    // otherwise be mistaken for the new one.
    const QList<PalettePopup *> before = editor()->color_window()->findChildren<PalettePopup *>();
    from.palette_button->click();
    for (PalettePopup *popup : editor()->color_window()->findChildren<PalettePopup *>()) {
        if (!before.contains(popup))
            return QTest::qWaitForWindowExposed(popup) ? popup : nullptr;
    }
    return nullptr;
}

// Types one character at a time and checks the swatch after each. Three or six hex digits after
// the # give a colour; other lengths give grey.
void TestColourPickers::swatch_follows_typing()
{
    const ColourSettingsPage::Row &typed = row(0, 1);
    typed.entry->setFocus();
    typed.entry->clear();
    const QColor grey(QStringLiteral("#808080"));
    QCOMPARE(typed.swatch->colour(), grey);  // empty
    const struct
    {
        char key;
        const char *shown;
    } steps[] = {
        {'#', "#808080"}, {'1', "#808080"}, {'2', "#808080"}, {'3', "#112233"},
        {'4', "#808080"}, {'5', "#808080"}, {'6', "#123456"}, {' ', "#123456"},
    };
    // The entry grows from "#" to "#123456 ". At "#123" each digit is doubled, giving #112233;
    // "#1234" and "#12345" fall back to grey; "#123456" is a colour again and the trailing blank
    // leaves it alone.
    for (const auto &step : steps) {
        QTest::keyClick(typed.entry, step.key);
        QCOMPARE(typed.swatch->colour(), QColor(QString::fromLatin1(step.shown)));
    }
    // Blanks before the value keep the colour too; a seventh digit does not.
    typed.entry->setCursorPosition(0);
    QTest::keyClick(typed.entry, ' ');
    QCOMPARE(typed.entry->text(), QStringLiteral(" #123456 "));
    QCOMPARE(typed.swatch->colour(), QColor(QStringLiteral("#123456")));
    // U+3000 is the full-width space, which has to count as a blank like the ASCII one.
    typed.entry->setText(QStringLiteral("\u3000#abcdef\u3000"));
    QCOMPARE(typed.swatch->colour(), QColor(QStringLiteral("#ABCDEF")));
    // Moves to the end without selecting, so backspace removes just the trailing full-width space.
    // The 7 then lands directly after the f, making "#abcdef7" with seven digits.
    typed.entry->end(false);
    typed.entry->backspace();
    typed.entry->insert(QStringLiteral("7"));
    QCOMPARE(typed.swatch->colour(), grey);
    // The editor's own operation says the same.
    typed.swatch->set_colour(Qt::black);
    // With the entry's signals blocked the swatch is not told of the new text and stays black. The
    // green checked below can then come only from the direct call to _update_color_sample().
    typed.entry->blockSignals(true);
    typed.entry->setText(QStringLiteral("#0f0"));
    typed.entry->blockSignals(false);
    editor()->_update_color_sample(typed.entry, typed.swatch);
    QCOMPARE(typed.swatch->colour(), QColor(QStringLiteral("#00FF00")));
}

void TestColourPickers::chooser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("answer");    // invalid: the user cancels
    QTest::addColumn<QColor>("initial");   // invalid: none passed
    QTest::addColumn<QString>("after");
    QTest::addColumn<QColor>("swatch");

    // A default-constructed QColor is invalid. It serves both as "cancelled" in the answer column
    // and as "no colour passed" in the initial column.
    const QColor none;
    const QColor grey(QStringLiteral("#808080"));
    QTest::newRow("cancelled: nothing changes") << "#569CD6" << none << QColor("#569CD6") << "#569CD6"
                                                << QColor("#569CD6");
    // Cancelling must not tidy up the text: "#12" stays as typed and the swatch keeps the grey of
    // an invalid entry.
    QTest::newRow("cancelled on an invalid entry") << "#12" << none << none << "#12" << grey;
    QTest::newRow("chosen: upper case") << "#569CD6" << QColor("#abcdef") << QColor("#569CD6") << "#ABCDEF"
                                        << QColor("#ABCDEF");
    // " #abc" with blanks on both sides is still valid, so the chooser opens on #AABBCC, each
    // digit doubled.
    QTest::newRow("three digits and blanks: their colour to start from")
        << QStringLiteral(" #abc\u3000") << QColor("#102030") << QColor("#AABBCC") << "#102030"
        << QColor("#102030");
    QTest::newRow("invalid entry: the chooser's own start") << "zz" << QColor("#00ff7f") << none << "#00FF7F"
                                                            << QColor("#00FF7F");
    QTest::newRow("empty entry") << "" << QColor("#000000") << none << "#000000" << QColor("#000000");
}

void TestColourPickers::chooser()
{
    QFETCH(QString, text);
    QFETCH(QColor, answer);
    QFETCH(QColor, initial);
    QFETCH(QString, after);
    QFETCH(QColor, swatch);

    // Two neighbouring rows of one page: the second is there to show that the choice does not
    // spill over.
    const ColourSettingsPage::Row &picked = row(2, 3);
    const ColourSettingsPage::Row &other = row(2, 4);
    const QString other_text = other.entry->text();
    picked.entry->setText(text);
    // Only a real answer is queued. With nothing in the queue the scripted chooser behaves as if
    // the user had cancelled.
    if (answer.isValid())
        fixture->dialogs.colors.enqueue(answer);
    // Emptied right before the click, so that first() and kinds() below speak of this chooser
    // alone.
    fixture->dialogs.shown.clear();
    fixture->dialogs.color_initials.clear();

    picked.choose_button->click();
    QCOMPARE(fixture->dialogs.kinds(), QStringLiteral("color"));
    QCOMPARE(fixture->dialogs.shown.first().title, QStringLiteral("色を選択"));
    // The chooser belongs to the main window.
    QCOMPARE(fixture->dialogs.shown.first().owner.data(), static_cast<QWidget *>(fixture->root.data()));
    // Validity is compared first, because the colour itself means something only when one was
    // passed.
    QCOMPARE(fixture->dialogs.color_initials.first().isValid(), initial.isValid());
    if (initial.isValid())
        QCOMPARE(fixture->dialogs.color_initials.first(), initial);
    QCOMPARE(picked.entry->text(), after);
    QCOMPARE(picked.swatch->colour(), swatch);
    QCOMPARE(other.entry->text(), other_text);
    // The tables change only on apply.
    QCOMPARE(editor()->text_mode_colors, editor()->_default_text_mode_colors);
}

void TestColourPickers::palette_popup_window()
{
    ColourSettingsDialog *dialog = editor()->color_window();
    PalettePopup *popup = open_popup(row(0, 0));
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("カラーマップ"));
    QVERIFY(popup->isWindow());
    QCOMPARE(popup->parentWidget(), dialog);
    // The dialog is application-modal. Being its transient child is what lets the popup take input
    // while other windows are blocked.
    QCOMPARE(popup->windowHandle()->transientParent(), dialog->windowHandle());
    QCOMPARE(popup->windowModality(), Qt::NonModal);
    QCOMPARE(popup->label()->text(), QStringLiteral("色見本から選択"));

    // Not resizable.
    const QSize size = popup->size();
    QCOMPARE(popup->minimumSize(), size);
    QCOMPARE(popup->maximumSize(), size);
    // Minimum and maximum are equal, so Qt clamps this request back to the old size.
    popup->resize(size + QSize(50, 50));
    settle();
    QCOMPARE(popup->size(), size);

    // The label: 10 pixels left, right and above; the frame 6 below it and 10 from the bottom.
    QCOMPARE(popup->label()->y(), 10);
    // The popup is asked only for its buttons, so the frame is reached as their parent. Button
    // positions are therefore relative to the frame, not to the popup.
    QWidget *frame = popup->buttons().first()->parentWidget();
    QCOMPARE(frame->x(), 10);
    QCOMPARE(frame->width(), size.width() - 20);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1 before the gap of 6.
    QCOMPARE(frame->y(), popup->label()->geometry().bottom() + 1 + 6);
    QCOMPARE(frame->geometry().bottom(), size.height() - 10 - 1);

    // The palette in list order, six to a row; 2 pixels around every button.
    const QStringList palette = editor()->color_palette;
    QCOMPARE(popup->buttons().size(), 30);
    const PaletteButton *origin = popup->buttons().first();
    QCOMPARE(origin->pos(), QPoint(2, 2));
    // Two pixels on each side of a button make four between neighbours.
    const int step_x = origin->width() + 4;
    const int step_y = origin->height() + 4;
    for (int i = 0; i < 30; ++i) {
        const PaletteButton *button = popup->buttons()[i];
        QCOMPARE(button->value(), palette[i]);
        QCOMPARE(button->colour(), QColor(palette[i]));
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->size(), origin->size());
        // Button 8, for example, is in column 2 of row 1, at x = 2 + 2 * step_x and y = 2 +
        // step_y.
        QCOMPARE(button->pos(), QPoint(2 + (i % 6) * step_x, 2 + (i / 6) * step_y));
    }
    // Thirty buttons at six to a row make five rows, and the step already includes the space
    // around them.
    QCOMPARE(frame->height(), 5 * step_y);
    // Four characters wide and one line high, with a thin border.
    const QFontMetrics metrics = origin->fontMetrics();
    QVERIFY(origin->width() >= 4 * metrics.averageCharWidth());
    QVERIFY(origin->width() < 6 * metrics.averageCharWidth());
    QVERIFY(origin->height() >= metrics.height());
    QVERIFY(origin->height() < 2 * metrics.height());
}

void TestColourPickers::palette_buttons_show_only_their_colour()
{
    PalettePopup *popup = open_popup(row(0, 0));
    QVERIFY(popup);
    for (PaletteButton *button : {popup->buttons()[7], popup->buttons()[29]}) {
        const QColor colour(button->value());
        const QPoint inside = button->rect().center();
        QCOMPARE(button->grab().toImage().pixelColor(inside), colour);
        // Hovered and pressed: still its colour.
        QTest::mouseMove(button, inside);
        QCOMPARE(button->grab().toImage().pixelColor(inside), colour);
        // setDown() paints the pressed look without emitting clicked(), so the popup does not take
        // this as a choice and close.
        button->setDown(true);
        QCOMPARE(button->grab().toImage().pixelColor(inside), colour);
        button->setDown(false);
        // A raised border of one pixel around it.
        const QImage image = button->grab().toImage();
        QVERIFY(image.pixelColor(0, inside.y()) != colour);
        // Column 0 differs and column 1 is already the fill, which pins the border to exactly one
        // pixel.
        QCOMPARE(image.pixelColor(1, inside.y()), colour);
    }
}

// Opens three popups at once, two of them for the same row, and checks that each choice reaches
// its own row and closes only its own popup.
void TestColourPickers::popups_fill_their_own_rows()
{
    const ColourSettingsPage::Row &first = row(1, 2);
    const ColourSettingsPage::Row &second = row(1, 7);
    // Held in QPointers because a popup deletes itself after use, and the tests wait for exactly
    // that.
    QPointer<PalettePopup> for_first = open_popup(first);
    QPointer<PalettePopup> for_second = open_popup(second);
    // The editor's own operation opens one just like the button.
    editor()->_open_palette_popup(first.entry, first.swatch, editor()->color_window());
    const QList<PalettePopup *> popups = editor()->color_window()->findChildren<PalettePopup *>();
    QCOMPARE(popups.size(), 3);
    // findChildren() lists children in the order they were added, so the newest popup is last.
    QPointer<PalettePopup> another_for_first = popups.last();
    QVERIFY(for_first && for_second && another_for_first);
    QVERIFY(QTest::qWaitForWindowExposed(another_for_first));
    QVERIFY(for_first != another_for_first);

    QTest::mouseClick(for_second->buttons()[10], Qt::LeftButton);  // "#FFA500"
    QCOMPARE(second.entry->text(), QStringLiteral("#FFA500"));
    QCOMPARE(second.swatch->colour(), QColor(QStringLiteral("#FFA500")));
    QCOMPARE(first.entry->text(), QStringLiteral("#0550AE"));
    // Hiding happens within the click, while deletion needs the event loop; hence a plain check
    // here and a waiting one next.
    QVERIFY(!for_second->isVisible());
    QTRY_VERIFY(for_second.isNull());
    QVERIFY(for_first->isVisible());
    QVERIFY(another_for_first->isVisible());

    QTest::mouseClick(for_first->buttons()[25], Qt::LeftButton);  // "#9CDCFE"
    QCOMPARE(first.entry->text(), QStringLiteral("#9CDCFE"));
    QCOMPARE(first.swatch->colour(), QColor(QStringLiteral("#9CDCFE")));
    QCOMPARE(second.entry->text(), QStringLiteral("#FFA500"));
    QTRY_VERIFY(for_first.isNull());
    QVERIFY(another_for_first->isVisible());

    // The editor's own operation does the same for a row and a popup.
    editor()->_set_palette_color(QStringLiteral("#c060a0"), second.entry, second.swatch, another_for_first);
    // The popup was opened for the first row, yet the second one changes: the entry and swatch
    // passed in decide the target. The lower-case value arrives in upper case.
    QCOMPARE(second.entry->text(), QStringLiteral("#C060A0"));
    QCOMPARE(second.swatch->colour(), QColor(QStringLiteral("#C060A0")));
    QTRY_VERIFY(another_for_first.isNull());
    QCOMPARE(editor()->syntax_colors, editor()->_default_syntax_colors);
}

void TestColourPickers::popup_closed_by_its_close_button()
{
    const ColourSettingsPage::Row &from = row(4, 0);
    QPointer<PalettePopup> popup = open_popup(from);
    QVERIFY(popup);
    // close() returns true only when the window accepted being closed. The row must keep its
    // default colour, since nothing was picked.
    QVERIFY(popup->close());
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(from.entry->text(), QStringLiteral("#D32F2F"));
    QVERIFY(editor()->color_window()->isVisible());
}

// The test class is declared in this source file, so its moc output has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(TestColourPickers)
#include "tst_colour_pickers.moc"
