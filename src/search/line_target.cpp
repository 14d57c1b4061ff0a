/*
 * Limits a typed line number to the lines that exist and turns it into a document position.
 */
#include "search/line_target.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

LineTarget LineTarget::for_number(qint64 number, int line_count)
{
    const int last = std::max(line_count, 1) - 1;
    // Compared in 64 bits, so the narrowing to int below only sees values that fit. With 3 lines,
    // 4 gives {2, true} and 0 gives {0, false}.
    if (number > qint64(last) + 1)
        return {last, true};
    return {int(std::max<qint64>(number, 1) - 1), false};
}

int LineTarget::position_for(const QTextDocument &document, qint64 number)
{
    const LineTarget target = for_number(number, document.blockCount());
    const QTextBlock block = document.findBlockByNumber(target.block);
    return target.at_end ? block.position() + block.length() - 1 : block.position();
}
