/*
 * Cuts the selection wherever a format starts or ends inside it, gives each stretch between two
 * cuts the colours that no format sets there, and joins touching stretches that came out alike.
 * With a selection of 2..10 and a format on 4..6 that sets only a foreground, the cuts are 2, 4,
 * 6, 10; the middle piece gets the background alone, its neighbours both colours.
 */
#include "highlight/selection_overlay.h"

#include <algorithm>

QVector<QTextLayout::FormatRange> selection_overlay(const QVector<QTextLayout::FormatRange> &formats,
                                                    int selection_start, int selection_end,
                                                    const QColor &background, const QColor &foreground)
{
    QVector<QTextLayout::FormatRange> overlay;
    if (selection_end <= selection_start)
        return overlay;

    // Cut points: the selection's ends and every format edge inside it.
    QVector<int> cuts{selection_start, selection_end};
    for (const auto &range : formats) {
        for (int edge : {range.start, range.start + range.length}) {
            if (edge > selection_start && edge < selection_end)
                cuts.append(edge);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    // Adjoining formats share an edge, which would otherwise give a piece of length zero.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    for (int i = 0; i + 1 < cuts.size(); ++i) {
        // No format edge lies within a stretch, so its first character answers for all of it.
        const int from = cuts[i];
        bool tag_foreground = false;
        bool tag_background = false;
        for (const auto &range : formats) {
            if (range.start <= from && from < range.start + range.length) {
                tag_foreground |= range.format.hasProperty(QTextFormat::ForegroundBrush);
                tag_background |= range.format.hasProperty(QTextFormat::BackgroundBrush);
            }
        }
        if (tag_foreground && tag_background)
            continue;
        QTextCharFormat format;
        if (!tag_background)
            format.setBackground(background);
        if (!tag_foreground)
            format.setForeground(foreground);
        // Equal formats are not enough to join: a stretch skipped above leaves a gap that the
        // selection must not cover.
        if (!overlay.isEmpty() && overlay.last().start + overlay.last().length == from
            && overlay.last().format == format) {
            overlay.last().length = cuts[i + 1] - overlay.last().start;
            continue;
        }
        QTextLayout::FormatRange piece;
        piece.start = from;
        piece.length = cuts[i + 1] - from;
        piece.format = format;
        overlay.append(piece);
    }
    return overlay;
}
