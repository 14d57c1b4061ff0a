#pragma once

#include <QtGlobal>

class QTextDocument;

// Where a jump to a line number lands, for every whole number the user may
// type: below 1 the start of the first line, beyond the last line the end of
// the last line, otherwise the start of that line.
class LineTarget
{
public:
    // `number` counts lines from 1; `line_count` is at least 1.
    static LineTarget for_number(qint64 number, int line_count);
    // The document position where line `number` lands.
    static int position_for(const QTextDocument &document, qint64 number);

    int block = 0;        // the line, counted from 0
    bool at_end = false;  // its end rather than its start

    bool operator==(const LineTarget &other) const { return block == other.block && at_end == other.at_end; }
};
