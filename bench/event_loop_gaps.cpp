#include "event_loop_gaps.h"

#include <algorithm>

EventLoopGaps::EventLoopGaps()
{
    _timer.setInterval(0);
    connect(&_timer, &QTimer::timeout, this, &EventLoopGaps::tick);
    _timer.start();
    _since_last.start();
}

double EventLoopGaps::longest_ms() const
{
    // The time since the last firing counts too: the step may end stalled.
    return double(std::max(_longest_ns, _since_last.nsecsElapsed())) / 1e6;
}

void EventLoopGaps::tick()
{
    _longest_ns = std::max(_longest_ns, _since_last.nsecsElapsed());
    _since_last.restart();
}
