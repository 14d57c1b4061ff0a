#pragma once

#include <QBrush>
#include <QRectF>
#include <QTextLayout>
#include <QVector>

// Qt draws nothing of the white space at which a wrapped line breaks: the
// spaces, tabs and ideographic spaces that end a display line other than
// the last are left out of the drawing, backgrounds included, so their
// white-space marks would not show. These are the cells to fill for them.
namespace wrap_white_space {

struct Cell {
    QRectF rect;  // in the layout's coordinates
    QBrush background;
};

// The cells of the white space ending each display line of `layout` (laid
// out from `text`, a block's) but the last, each with the background that
// the last of `formats`, then of `selections`, to cover it gives; a
// character without one has no cell.
QVector<Cell> cells(const QTextLayout &layout, const QString &text,
                    const QVector<QTextLayout::FormatRange> &formats,
                    const QVector<QTextLayout::FormatRange> &selections);

}  // namespace wrap_white_space
