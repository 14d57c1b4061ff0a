#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

// Widths given in average characters of a widget's font, as the colour
// dialogs state the widths of their entries and buttons.
namespace character_width {

// `chars` average characters of `widget`'s font, in pixels.
int of(const QWidget *widget, int chars);

// Gives `button` room for `chars` characters (and never less than its text
// needs), plus the style's frame and margins, as a fixed width.
void fix_button_width(QPushButton *button, int chars);

// The width of an entry with room for `chars` characters, its frame included.
int entry_width(const QLineEdit *entry, int chars);

}  // namespace character_width
