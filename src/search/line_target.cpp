#include "search/line_target.h"

#include <algorithm>

LineTarget LineTarget::for_number(qint64 number, int line_count)
{
    const int last = std::max(line_count, 1) - 1;
    if (number > qint64(last) + 1)
        return {last, true};
    return {int(std::max<qint64>(number, 1) - 1), false};
}
