#include "highlight/recent_states.h"

#include "highlight/state_layout.h"

KSyntaxHighlighting::State RecentStates::shared(const KSyntaxHighlighting::State &state)
{
    if (state_layout::context_depth(state) < kMinDepth)
        return state;
    // States of different depths differ at once; equal ones cost one pass
    // over the stack, which the library has just copied anyway.
    for (const KSyntaxHighlighting::State &kept : slots_) {
        if (kept == state)
            return kept;
    }
    slots_[next_] = state;
    next_ = (next_ + 1) % kSlots;
    return state;
}
