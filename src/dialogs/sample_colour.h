#pragma once

#include <QColor>
#include <QString>

// What a colour row's swatch shows for the text of its entry.
namespace sample_colour {

// Shown for a text that is not a hex colour value.
QColor invalid();

// The value itself (three digits as the colour they stand for) when the
// text, stripped of white space, is a hex colour value; invalid() otherwise.
QColor of_text(const QString &text);

}  // namespace sample_colour
