/*
 * Turns an entry's text into a swatch colour, with mid-grey for text that fails the hex check.
 */
#include "dialogs/sample_colour.h"

#include "colour/hex_colour.h"

namespace sample_colour {

QColor invalid()
{
    return QColor(0x80, 0x80, 0x80);
}

QColor of_text(const QString &text)
{
    const QString value = HexColour::strip(text);
    return HexColour::is_valid(value) ? QColor(value) : invalid();
}

}  // namespace sample_colour
