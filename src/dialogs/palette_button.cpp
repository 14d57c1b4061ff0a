/*
 * Paints a button as one flat colour inside a thin bevel, sized from its font.
 */
#include "dialogs/palette_button.h"

#include <QPainter>
#include <qdrawutil.h>

#include "dialogs/character_width.h"

namespace {
constexpr int kBorder = 1;
// Room between the border and the (absent) text, as a classic button keeps.
constexpr int kPadX = 3;
constexpr int kPadY = 1;
}  // namespace

PaletteButton::PaletteButton(const QString &value, QWidget *parent)
    : QAbstractButton(parent),
      _value(value),
      _colour(value)
{
    setToolTip(value);
}

QSize PaletteButton::sizeHint() const
{
    // For a font 16 pixels high the height is 16 + 2 * (1 + 1) = 20.
    return {character_width::of(this, 4) + 2 * (kBorder + kPadX),
            fontMetrics().height() + 2 * (kBorder + kPadY)};
}

void PaletteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), _colour);
    // Drawn after the fill, which would otherwise cover it; pressing sinks only this bevel.
    qDrawShadePanel(&painter, rect(), palette(), isDown(), kBorder);
}
