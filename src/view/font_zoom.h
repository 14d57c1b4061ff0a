#pragma once

#include <QFont>
#include <QtGlobal>

// The rules of the font size: whole points within fixed limits, one point per
// step, and tab stops measured in blanks of the editor font.
namespace font_zoom {

// `size` with any fraction dropped toward zero, then held within
// min_size..max_size.
int clamp_size(double size, int min_size, int max_size);

// The step of a wheel turn with Control held: one point larger when the wheel
// turns away from the user (delta > 0), else one point smaller, also for a
// delta of 0. The size of the delta does not matter.
int ctrl_wheel_step(int delta);

// The distance between tab stops in pixels: `tab_width` blanks of `font`.
qreal tab_stop_distance(const QFont &font, int tab_width);

}  // namespace font_zoom
