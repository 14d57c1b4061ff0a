#pragma once

#include <QBrush>
#include <QRectF>
#include <QTextBlock>
#include <QTextLayout>
#include <QVector>

// Qt draws nothing of the white space that hangs past a wrapped display
// line's end: the spaces, tabs and ideographic spaces at which a line
// wraps (and those at the end of a wrapped block) are left out of the
// drawing, backgrounds included, so their white-space marks would not show.
// These are the cells to fill for them.
namespace wrap_white_space {

struct Cell {
    QRectF rect;  // in the layout's coordinates
    QBrush background;
};

// Blocks longer than this are left as Qt draws them: the search for the
// cells and their backgrounds grows with the line.
constexpr int max_block_length = 20000;

// The cells of the white space ending the display lines of `block` whose
// top or bottom lies between `top` and `bottom` (layout coordinates), each
// with the background that the last of `formats`, then of `selections`, to
// cover it gives; a character without one has no cell. A right-to-left
// block, and white space beside right-to-left text, have none either.
QVector<Cell> cells(const QTextBlock &block, qreal top, qreal bottom,
                    const QVector<QTextLayout::FormatRange> &formats,
                    const QVector<QTextLayout::FormatRange> &selections);

}  // namespace wrap_white_space
