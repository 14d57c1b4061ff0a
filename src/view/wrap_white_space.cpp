#include "view/wrap_white_space.h"

#include <QTextDocument>
#include <QTextLine>

namespace wrap_white_space {

namespace {

bool is_white_space(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

bool is_right_to_left(QChar c)
{
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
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

QVector<Cell> cells(const QTextBlock &block, qreal top, qreal bottom,
                    const QVector<QTextLayout::FormatRange> &formats,
                    const QVector<QTextLayout::FormatRange> &selections)
{
    QVector<Cell> found;
    const QTextLayout *layout = block.layout();
    // A composition shifts the line's columns away from the document's.
    if (!layout || block.length() > max_block_length || !layout->preeditAreaText().isEmpty())
        return found;
    // Where text of the other direction meets the wrap, the hanging white
    // space is not where Qt's cursor arithmetic puts it: a cell there could
    // cover a letter. Such places keep Qt's drawing (a missing mark rather
    // than a covered letter).
    if (block.text().isRightToLeft())
        return found;
    const QTextDocument &document = *block.document();
    const int text_length = block.length() - 1;
    const auto character = [&](int position) { return document.characterAt(block.position() + position); };
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        if (line.y() > bottom)
            break;
        if (line.y() + line.height() < top)
            continue;
        const int start = line.textStart();
        // Up to where the next display line starts: Qt does not count the
        // hanging white space in the line's own length.
        const int end = index + 1 < layout->lineCount() ? layout->lineAt(index + 1).textStart() : text_length;
        int run = end;
        while (run > start && is_white_space(character(run - 1)))
            --run;
        if ((run > start && is_right_to_left(character(run - 1))) || (end < text_length && is_right_to_left(character(end))))
            continue;
        for (int position = end - 1; position >= run; --position) {
            QBrush background;
            take_background(formats, position, background);
            take_background(selections, position, background);
            if (background.style() == Qt::NoBrush)
                continue;
            const qreal left = line.cursorToX(position);
            const qreal right = line.cursorToX(position + 1);
            const QRectF cell(std::min(left, right), line.y(), std::abs(right - left), line.height());
            if (cell.width() <= 0)
                continue;
            found.append({cell, background});
        }
    }
    return found;
}

}  // namespace wrap_white_space
