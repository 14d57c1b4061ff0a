#pragma once

#include <QColor>
#include <QImage>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

// Helpers for checking on screen that line numbers stand level with their
// lines: a text whose lines start with their own numbers, so that the gutter
// and the text area draw the same glyphs, and the rows a screenshot has ink on.
namespace screen_rows {

// Lines "1" to "count"; every `long_every`-th line (if any) goes on with
// `long_blanks` pairs of " w", long enough to wrap.
inline QString numbered_lines(int count, int long_every = 0, int long_blanks = 0)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        QString line = QString::number(i);
        if (long_every > 0 && i % long_every == 0)
            line += QStringLiteral(" w").repeated(long_blanks);
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

inline int colour_distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
           + std::abs(a.blue() - b.blue());
}

// The first and last row of `area` in `image` that hold ink, or (-1, -1).
// Ink is a pixel at least half as far from `background` as the farthest
// pixel of the area, so that any pair of text colours compares alike.
inline QPair<int, int> ink_rows(const QImage &image, const QRect &area, const QColor &background)
{
    const QRect inside = area.intersected(image.rect());
    int farthest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            farthest = std::max(farthest, colour_distance(image.pixelColor(x, y), background));
    QPair<int, int> rows{-1, -1};
    if (farthest < 96)  // nothing but background and its shades
        return rows;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (2 * colour_distance(image.pixelColor(x, y), background) >= farthest) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}

}  // namespace screen_rows
