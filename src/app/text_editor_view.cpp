#include "app/text_editor.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <cmath>

#include "view/status_bar.h"
#include "view/text_area.h"
#include "view/character_count.h"
#include "view/font_zoom.h"
#include "view/line_number_gutter.h"
#include "view/status_text.h"

void TextEditor::update_line_numbers()
{
    line_numbers->rebuild();
}

void TextEditor::on_mouse_wheel(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        on_ctrl_mouse_wheel(event);
        return;
    }
    // The gutter paints from the text area's view, so it follows by itself.
    const QPoint delta = event->angleDelta();
    if (const int lines = _wheel.vertical_steps(delta.y())) {
        QScrollBar *bar = text->verticalScrollBar();
        bar->setValue(bar->value() + lines);  // one step of it is one display line
    }
    if (const int columns = _wheel.horizontal_steps(delta.x())) {
        const qreal column_width = QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('0'));
        QScrollBar *bar = text->horizontalScrollBar();
        bar->setValue(bar->value() + int(std::lround(columns * column_width)));
    }
    event->accept();
}

void TextEditor::_update_status_bar()
{
    if (!status_bar || !text)
        return;
    const QTextCursor cursor = text->textCursor();
    const StatusText status = StatusText::at_cursor(filename, cursor.block().text(), cursor.positionInBlock(),
                                                    cursor.blockNumber() + 1, _character_count->total(), tab_width);
    status_bar->setText(status.text());
}

void TextEditor::toggle_wrap(bool state)
{
    wrap_mode = state;
    text->set_wrapping(state);
    wrap_label->setText(state ? QStringLiteral("折り返し: ON") : QStringLiteral("折り返し: OFF"));
}

void TextEditor::change_font_size(int delta)
{
    set_font_size(font_zoom::clamp_size(double(font_size) + delta, min_font_size, max_font_size));
}

void TextEditor::set_font_size(int size)
{
    font_size = font_zoom::clamp_size(size, min_font_size, max_font_size);
    editor_font.setPointSize(font_size);
    line_number_font.setPointSize(font_size);
    // Qt fonts are values: hand the resized ones to their widgets. The text
    // area passes its font on to its document.
    text->setFont(editor_font);
    line_numbers->setFont(line_number_font);
    // Measured in the font itself, not in the text area's copy of it: Qt
    // scales tab stops from the default resolution to the widget's own, as it
    // does the font.
    text->setTabStopDistance(font_zoom::tab_stop_distance(editor_font, tab_width));
    _update_font_size_display();
    update_line_numbers();
}

void TextEditor::on_ctrl_mouse_wheel(QWheelEvent *event)
{
    change_font_size(font_zoom::ctrl_wheel_step(event->angleDelta().y()));
    event->accept();
}

void TextEditor::_update_font_size_display()
{
    if (font_size_label)
        font_size_label->setText(QStringLiteral("文字サイズ: %1").arg(font_size));
}

void TextEditor::_connect_view_refresh()
{
    // Before the status bar's own connection below, so that it reads the
    // count of the changed text.
    _character_count = new CharacterCount(text->document());
    // A file going in sets the gutter's width for all its lines beforehand.
    connect(text, &QPlainTextEdit::blockCountChanged, this, [this] {
        if (!_busy)
            update_line_numbers();
    });
    connect(text, &QPlainTextEdit::cursorPositionChanged, this, [this] { _update_status_bar(); });
    // After the highlighter has taken the change in: contentsChanged follows
    // contentsChange.
    connect(text->document(), &QTextDocument::contentsChanged, this,
            [this] { _update_status_bar(); });
    update_line_numbers();
}
