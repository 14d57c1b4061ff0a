#include "view/wrap_white_space.h"

#include <QTextLine>

namespace wrap_white_space {

namespace {

bool is_white_space(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

// The background the last range covering `position` gives, if any.
void take_background(const QVector<QTextLayout::FormatRange> &ranges, int position, QBrush &background)
{
    for (const QTextLayout::FormatRange &range : ranges) {
        if (position >= range.start && position < range.start + range.length
            && range.format.hasProperty(QTextFormat::BackgroundBrush))
            background = range.format.background();
    }
}

}  // namespace

QVector<Cell> cells(const QTextLayout &layout, const QString &text,
                    const QVector<QTextLayout::FormatRange> &formats,
                    const QVector<QTextLayout::FormatRange> &selections)
{
    QVector<Cell> found;
    // A composition shifts the line's columns away from the document's.
    if (layout.lineCount() < 2 || !layout.preeditAreaText().isEmpty())
        return found;
    for (int index = 0; index + 1 < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        const int start = line.textStart();
        // Up to where the next display line starts: Qt does not count the
        // hanging white space in the line's own length.
        const int end = layout.lineAt(index + 1).textStart();
        for (int position = end - 1; position >= start && is_white_space(text.at(position)); --position) {
            QBrush background;
            take_background(formats, position, background);
            take_background(selections, position, background);
            if (background.style() == Qt::NoBrush)
                continue;
            const qreal left = line.cursorToX(position);
            const qreal right = line.cursorToX(position + 1);
            found.append({QRectF(left, line.y(), right - left, line.height()), background});
        }
    }
    return found;
}

}  // namespace wrap_white_space
