#pragma once

#include <QHash>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVector>
#include <optional>
#include <vector>

class TagTable;

// A tag lying on a stretch of one line, in UTF-16 units of that line.
struct TagSpan
{
    int start;
    int length;
    int tag;  // id in the TagTable
};

// Turns the tags lying on one line into the line's character formats: the
// line is cut wherever a span starts or ends, each piece takes the colours
// that the tag ranks resolve for the tags on it, and neighbouring pieces of
// equal colours are joined. Options no tag sets stay unset, so the text
// area's own colours show there.
//
// Layers: each is a list of spans in order that do not overlap each other
// (the syntax or text-class spans, the full-width runs, the white-space
// marks, the search matches); spans of different layers may overlap. Any
// number of layers; the order of the layers has no effect, the ranks do.
class LineFormatter
{
public:
    using Layer = QVector<TagSpan>;

    explicit LineFormatter(const TagTable &tags);

    // Format ranges of a line of `length` UTF-16 units.
    QVector<QTextLayout::FormatRange> format(int length, const QVector<const Layer *> &layers);

private:
    const QTextCharFormat &format_for(const std::optional<QColor> &foreground,
                                      const std::optional<QColor> &background);

    const TagTable &_tags;
    QHash<quint64, QTextCharFormat> _formats;
    // Per layer while a line is cut: the first span not yet passed, and the
    // tags on the current piece.
    std::vector<int> _next;
    std::vector<int> _ids;
};
