#pragma once

// Turns wheel deltas into whole scroll steps.
//
// A delta is in eighths of a degree: a mouse reports 120 per notch, positive
// when the wheel turns away from the user (or to the left, sideways). One
// notch away scrolls one line up, so the steps of a delta are -(delta / 120),
// truncated toward zero: +120 gives -1, -120 gives +1, +240 gives -2, +180
// gives -1, and anything between -119 and +119 on its own gives 0.
//
// A touchpad sends many small deltas instead of notches. The part of a delta
// that made no whole step is kept and added to the next delta of the same
// direction, so twelve deltas of +10 scroll one line up where each alone
// would scroll nothing. A delta against the kept part's direction drops it:
// turning back never has to undo a half step first. Vertical and horizontal
// deltas are kept apart.
class WheelAccumulator
{
public:
    static constexpr int notch = 120;

    // Lines to scroll for a vertical delta; positive scrolls down.
    int vertical_steps(int delta);
    // Steps to scroll for a horizontal delta; positive scrolls right.
    int horizontal_steps(int delta);
    // Forgets both kept parts.
    void reset();

    int vertical_remainder() const { return _vertical_remainder; }
    int horizontal_remainder() const { return _horizontal_remainder; }

private:
    static int take_steps(int &remainder, int delta);

    int _vertical_remainder = 0;
    int _horizontal_remainder = 0;
};
