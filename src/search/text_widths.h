#pragma once

class QLineEdit;
class QPushButton;

// Widths given in average characters of a widget's font, as the editor's
// windows state them, plus what the style draws around the text.
namespace text_widths {

int entry(const QLineEdit &entry, int characters);
int button(const QPushButton &button, int characters);

}  // namespace text_widths
