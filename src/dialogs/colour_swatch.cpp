/*
 * Draws a framed box whose colour is kept only in the palette's Window role, which the automatic
 * background fill paints.
 */
#include "dialogs/colour_swatch.h"

#include <QPalette>

ColourSwatch::ColourSwatch(const QColor &colour, QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(52, 24);
    setAutoFillBackground(true);
    // The outline stays the same whatever the theme of the desktop.
    QPalette own = palette();
    own.setColor(QPalette::WindowText, Qt::black);
    setPalette(own);
    set_colour(colour);
}

QColor ColourSwatch::colour() const
{
    return palette().color(QPalette::Window);
}

void ColourSwatch::set_colour(const QColor &colour)
{
    // Changing a copy of the current palette keeps the black outline set in the constructor.
    QPalette own = palette();
    own.setColor(QPalette::Window, colour);
    setPalette(own);
}
