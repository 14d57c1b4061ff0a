#pragma once

#include <QVector>

// Order statistics of a set of measurements.
namespace statistics {

// The middle value (mean of the two middle ones for an even count); 0 when empty.
double median(QVector<double> values);
// The p-th percentile (0..100), linearly interpolated between closest ranks; 0 when empty.
double percentile(QVector<double> values, double p);
double maximum(const QVector<double> &values);

}  // namespace statistics
