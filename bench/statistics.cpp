/*
 * Reduces a set of measurements to one number; median is percentile at 50, and sorting works on a
 * copy.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>

namespace statistics {

double median(QVector<double> values)
{
    return percentile(std::move(values), 50.0);
}

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // For 1, 2, 3, 4 at p = 95 the rank is 2.85, giving 3.85.
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(values.size() - 1);
    const int below = int(std::floor(rank));
    const int above = std::min(below + 1, int(values.size()) - 1);
    const double fraction = rank - double(below);
    return values[below] + (values[above] - values[below]) * fraction;
}

double maximum(const QVector<double> &values)
{
    return values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace statistics
