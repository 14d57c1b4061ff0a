/*
 * Sweeps a line from left to right, cutting it at span edges, asking the TagTable for the colours
 * of each piece and merging equal neighbours into one range. Cursors and tag ids are members
 * reused by each call, and formats are cached by colour pair, so calls on one instance must not
 * overlap.
 */
#include "highlight/line_formatter.h"

#include "highlight/tag_table.h"

namespace {
quint32 colour_key(const std::optional<QColor> &colour)
{
    // Alpha is never 0 for a tag colour, so 0 can stand for "not set".
    return colour ? (colour->rgba() | 0x01000000u) : 0u;
}
}  // namespace

LineFormatter::LineFormatter(const TagTable &tags)
    : _tags(tags)
{
}

const QTextCharFormat &LineFormatter::format_for(const std::optional<QColor> &foreground,
                                                 const std::optional<QColor> &background)
{
    // Foreground in the high 32 bits, background in the low: opaque red with no background gives
    // 0xffff000000000000.
    const quint64 key = (quint64(colour_key(foreground)) << 32) | colour_key(background);
    auto it = _formats.find(key);
    if (it == _formats.end()) {
        QTextCharFormat format;
        if (foreground)
            format.setForeground(*foreground);
        if (background)
            format.setBackground(*background);
        it = _formats.insert(key, format);
    }
    return *it;
}

QVector<QTextLayout::FormatRange> LineFormatter::format(int length, const QVector<const Layer *> &layers)
{
    QVector<QTextLayout::FormatRange> ranges;
    const int layer_count = layers.size();
    // Kept between lines, so a line costs no allocation for them.
    _next.assign(layer_count, 0);
    _ids.resize(layer_count);

    int pos = 0;
    int open_start = 0;
    std::optional<QColor> open_fg;
    std::optional<QColor> open_bg;
    bool open = false;

    auto close_open = [&](int end) {
        // Runs with neither colour are dropped, so the ranges may leave gaps.
        if (open && end > open_start && (open_fg || open_bg)) {
            QTextLayout::FormatRange range;
            range.start = open_start;
            range.length = end - open_start;
            range.format = format_for(open_fg, open_bg);
            ranges.append(range);
        }
        open = false;
    };

    // With spans 0–6 and 4–8 in two layers and length 10, the pieces are 0–4, 4–6, 6–8 and 8–10.
    // Each candidate end lies beyond pos, so every round advances.
    while (pos < length) {
        int piece_end = length;
        int id_count = 0;
        for (int l = 0; l < layer_count; ++l) {
            const Layer &layer = *layers[l];
            int &i = _next[l];
            // The cursor only moves forward, which relies on the layer being sorted and pos never
            // falling.
            while (i < layer.size() && layer[i].start + layer[i].length <= pos)
                ++i;
            if (i == layer.size())
                continue;
            const TagSpan &span = layer[i];
            if (span.start <= pos) {
                _ids[id_count++] = span.tag;
                piece_end = qMin(piece_end, span.start + span.length);
            } else {
                piece_end = qMin(piece_end, span.start);
            }
        }
        const ResolvedColours colours = _tags.resolve(_ids.data(), id_count, false);
        if (!open || colours.foreground != open_fg || colours.background != open_bg) {
            close_open(pos);
            open = true;
            open_start = pos;
            open_fg = colours.foreground;
            open_bg = colours.background;
        }
        pos = piece_end;
    }
    close_open(length);
    return ranges;
}
