/*
 * Switches line wrapping and writes the wrap state and the font size into their labels; the other
 * handlers have empty bodies.
 */
#include "app/text_editor.h"

#include <QLabel>
#include <QWheelEvent>

#include "app/text_area.h"

// Not built yet: gutter, status bar, zoom.
void TextEditor::update_line_numbers() {}
void TextEditor::on_mouse_wheel(QWheelEvent *) {}
void TextEditor::_update_status_bar() {}

void TextEditor::toggle_wrap(bool state)
{
    // The flag, the widget's mode and the label all follow `state`, so they agree after each call.
    wrap_mode = state;
    text->setLineWrapMode(state ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    wrap_label->setText(state ? QStringLiteral("折り返し: ON") : QStringLiteral("折り返し: OFF"));
}

void TextEditor::change_font_size(int) {}
void TextEditor::set_font_size(int) {}
void TextEditor::on_ctrl_mouse_wheel(QWheelEvent *) {}

void TextEditor::_update_font_size_display()
{
    if (font_size_label)
        font_size_label->setText(QStringLiteral("文字サイズ: %1").arg(font_size));
}
