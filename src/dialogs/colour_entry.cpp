/*
 * Replaces the width of both QLineEdit size hints with one counted in characters and leaves the
 * height to QLineEdit.
 */
#include "dialogs/colour_entry.h"

#include "dialogs/character_width.h"

ColourEntry::ColourEntry(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
}

QSize ColourEntry::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setWidth(character_width::entry_width(this, kCharacters));
    return size;
}

QSize ColourEntry::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    // With the minimum equal to the preferred width, a layout does not squeeze the entry below 16
    // characters.
    size.setWidth(sizeHint().width());
    return size;
}
