#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

// How many pixels of `cell` in `image` lie within `tolerance` of `colour` in
// each channel (anti-aliasing and the raster engine's rounding move a colour
// by a few units).
inline int count_near(const QImage &image, const QRect &cell, const QColor &colour, int tolerance = 6)
{
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
                && qAbs(pixel.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}
