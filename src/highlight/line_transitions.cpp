/*
 * Remembers line end states in a hash keyed by start state and text.
 */
#include "highlight/line_transitions.h"

std::optional<int> LineTransitions::end_of(int start_id, const QString &line) const
{
    if (line.size() > max_length)
        return std::nullopt;
    const auto found = _ends.constFind(qMakePair(start_id, line));
    if (found == _ends.constEnd())
        return std::nullopt;
    return *found;
}

void LineTransitions::note(int start_id, const QString &line, int end_id)
{
    if (line.size() > max_length)
        return;
    // A full table is emptied whole, so end_of can miss a line noted earlier.
    if (_ends.size() >= max_lines)
        _ends.clear();
    _ends.insert(qMakePair(start_id, line), end_id);
}
