/*
 * Reads a QElapsedTimer, started on construction, as fractional milliseconds.
 */
#include "stopwatch.h"

Stopwatch::Stopwatch()
{
    _timer.start();
}

void Stopwatch::restart()
{
    _timer.restart();
}

double Stopwatch::elapsed_ms() const
{
    return double(_timer.nsecsElapsed()) / 1e6;
}
