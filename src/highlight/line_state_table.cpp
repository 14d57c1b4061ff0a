/*
 * Numbers each distinct state by its index plus _first; a matching hash only nominates candidates,
 * equality decides.
 */
#include "highlight/line_state_table.h"

int LineStateTable::intern(const LineState &state)
{
    const size_t hash = state.hash();
    for (auto it = _by_hash.constFind(hash); it != _by_hash.cend() && it.key() == hash; ++it) {
        if (_states[it.value()] == state)
            return _first + it.value();
    }
    const int index = _states.size();
    _states.append(state);
    _by_hash.insert(hash, index);
    return _first + index;
}

void LineStateTable::clear()
{
    // After states 0 to 2, the next new one gets 3.
    _first += _states.size();
    _states.clear();
    _by_hash.clear();
}
