#pragma once

#include <QElapsedTimer>

// Wall time since construction (or the last restart), in milliseconds with
// the monotonic clock's resolution.
class Stopwatch
{
public:
    Stopwatch();
    void restart();
    double elapsed_ms() const;

private:
    QElapsedTimer _timer;
};
