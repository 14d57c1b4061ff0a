/*
 * Threads the formatted lines into a doubly linked list through the LineData objects themselves,
 * so that moving or removing one takes constant time. formatted() puts a line at the new end and
 * trim() offers lines from the old end. A LineData unlinks itself when destroyed, which is how a
 * released line leaves the list and lowers its size.
 */
#include "highlight/formatted_lines.h"

#include "highlight/line_data.h"

LineData::~LineData()
{
    if (_roster)
        _roster->unlink(*this);
}

FormattedLines::FormattedLines(int capacity)
    : _capacity(capacity)
{
}

FormattedLines::~FormattedLines()
{
    // The document, and with it the LineData, may outlive the highlighter.
    for (LineData *data = _oldest; data;) {
        LineData *const newer = data->_newer;
        // Without this, a LineData destroyed later would call unlink() on a list that is gone.
        data->_roster = nullptr;
        data->_older = data->_newer = nullptr;
        data = newer;
    }
}

void FormattedLines::formatted(LineData &data, const QTextBlock &block)
{
    if (data._roster)
        unlink(data);
    data._roster = this;
    data._block = block;
    data._older = _newest;
    data._newer = nullptr;
    if (_newest)
        _newest->_newer = &data;
    else
        _oldest = &data;
    _newest = &data;
    ++_size;
}

void FormattedLines::trim(const std::function<bool(const QTextBlock &)> &release)
{
    // Each line is offered once: lines kept go to the new end.
    for (int offers = _size; _size > _capacity && offers > 0; --offers) {
        LineData &oldest = *_oldest;
        // A copy, because release() may delete `oldest` and the block kept in it.
        const QTextBlock block = oldest._block;
        if (!release(block))
            formatted(oldest, block);
    }
}

void FormattedLines::set_capacity(int capacity)
{
    _capacity = capacity;
}

// At either end the list's own pointer stands in for the missing neighbour, so taking out the sole
// line leaves both _oldest and _newest null.
void FormattedLines::unlink(LineData &data)
{
    (data._older ? data._older->_newer : _oldest) = data._newer;
    (data._newer ? data._newer->_older : _newest) = data._older;
    data._older = data._newer = nullptr;
    data._roster = nullptr;
    --_size;
}
