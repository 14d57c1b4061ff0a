/*
 * Both axes share one routine, each passing its own remainder by reference, so a call changes only
 * its axis.
 */
#include "view/wheel_accumulator.h"

int WheelAccumulator::vertical_steps(int delta)
{
    return take_steps(_vertical_remainder, delta);
}

int WheelAccumulator::horizontal_steps(int delta)
{
    return take_steps(_horizontal_remainder, delta);
}

void WheelAccumulator::reset()
{
    _vertical_remainder = 0;
    _horizontal_remainder = 0;
}

int WheelAccumulator::take_steps(int &remainder, int delta)
{
    if ((remainder > 0 && delta < 0) || (remainder < 0 && delta > 0))
        remainder = 0;
    remainder += delta;
    // Integer division truncates toward zero, as one step per full notch should.
    const int notches = remainder / notch;
    // After +180 one notch is taken and 60 stays, so a following +60 completes another step.
    remainder -= notches * notch;
    return -notches;
}
