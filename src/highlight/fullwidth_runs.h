#pragma once

#include <QStringView>
#include <QVector>

// A maximal run of full-width characters in one line, in UTF-16 units of
// that line.
struct FullwidthRun
{
    int start;
    int length;

    bool operator==(const FullwidthRun &other) const
    {
        return start == other.start && length == other.length;
    }
};

// The runs that the full-width highlight lays: characters whose East Asian
// Width is W or F. The ideographic space (F) belongs to the run around it; a
// tab or a space (N) ends it. A run never crosses a line end.
class FullwidthRuns
{
public:
    // East Asian Width W or F.
    static bool is_wide(char32_t c);

    // Replaces `runs` with the runs of `line` (no line feed), in order.
    static void find(QStringView line, QVector<FullwidthRun> &runs);
    static QVector<FullwidthRun> find(QStringView line);
};
