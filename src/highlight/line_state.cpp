/*
 * Builds the untracked state and reads depth, stack pointer and hash through state_layout;
 * untracked states share one fixed hash, matching their equality.
 */
#include "highlight/line_state.h"

#include "highlight/state_layout.h"

LineState LineState::untracked()
{
    LineState state;
    state.tracked_ = false;
    return state;
}

int LineState::context_depth() const
{
    return state_layout::context_depth(state_);
}

const void *LineState::shared_data() const
{
    return state_layout::shared_data(state_);
}

size_t LineState::hash() const
{
    return tracked_ ? state_layout::hash(state_) : size_t(-1);
}
