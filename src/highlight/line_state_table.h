#pragma once

#include <QHash>
#include <QVector>

#include "highlight/line_state.h"

// The distinct lexer states of a document, each kept once and named by a
// number that fits a block's int user state. A file of millions of lines has
// a handful of distinct states, so a line costs no memory of its own for its
// state. Numbers are never reused: after clear() the old ones are simply no
// longer held, which tells a line lexed before it from one lexed after.
class LineStateTable
{
public:
    // The number of `state`, added if new. Always >= 0.
    int intern(const LineState &state);
    bool holds(int id) const { return id >= _first && id - _first < _states.size(); }
    // `id` must be held.
    const LineState &at(int id) const { return _states[id - _first]; }
    // Forgets every state; numbers handed out so far are no longer held.
    void clear();
    int size() const { return _states.size(); }

private:
    QVector<LineState> _states;
    // Indexes into _states by hash; a bucket with equal hashes is compared in full.
    QMultiHash<size_t, int> _by_hash;
    int _first = 0;
};
