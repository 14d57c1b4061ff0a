#include "view/font_zoom.h"

#include <QFontMetricsF>
#include <QLatin1Char>
#include <algorithm>
#include <cmath>

namespace font_zoom {

int clamp_size(double size, int min_size, int max_size)
{
    // Clamp in floating point first so that huge values cannot overflow int.
    const double whole = std::trunc(size);
    return static_cast<int>(std::clamp(whole, double(min_size), double(max_size)));
}

int ctrl_wheel_step(int delta)
{
    return delta > 0 ? 1 : -1;
}

qreal tab_stop_distance(const QFont &font, int tab_width)
{
    return tab_width * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
}

}  // namespace font_zoom
