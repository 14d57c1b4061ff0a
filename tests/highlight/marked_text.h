#pragma once

#include <QString>
#include <QVector>

#include "highlight/moving_ranges.h"

// A text with ranges written into it: "x = '[ab]' + {cd}" is the text
// "x = 'ab' + cd" with a range over "ab" in `ranges` and one over "cd" in
// `current` (the search matches and the current match). Positions in UTF-16
// units.
struct MarkedText
{
    QString text;
    QVector<MovingRanges::Range> ranges;
    QVector<MovingRanges::Range> current;
};

inline MarkedText parse_marked(const QString &markup)
{
    MarkedText marked;
    int start = -1;
    for (const QChar c : markup) {
        if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            start = marked.text.size();
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            (c == QLatin1Char(']') ? marked.ranges : marked.current).append({start, int(marked.text.size()) - start});
        } else {
            marked.text.append(c);
        }
    }
    return marked;
}

// The text with `ranges` written into it in brackets, or a text naming the
// first range that does not fit.
inline QString write_marked(const QString &text, const QVector<MovingRanges::Range> &ranges)
{
    QString out;
    int at = 0;
    for (const MovingRanges::Range &range : ranges) {
        if (range.start < at || range.length <= 0 || range.start + range.length > text.size())
            return QStringLiteral("invalid range %1+%2 in \"%3\"").arg(range.start).arg(range.length).arg(text);
        out += text.mid(at, range.start - at) + QLatin1Char('[') + text.mid(range.start, range.length)
               + QLatin1Char(']');
        at = range.start + range.length;
    }
    return out + text.mid(at);
}
