#pragma once

#include <KSyntaxHighlighting/State>

// The lexer's state between two lines, as the highlighter keeps it at each
// line's end: the library's state, or "untracked" where the lexer stopped
// following the text (after a line too long to lex, or where the nesting
// grew deeper than the lexer keeps). Lines lexed from an untracked state are
// left plain, since their colours cannot be known without the lines above;
// an edit that brings a tracked state back makes them coloured again.
class LineState
{
public:
    // The state at the start of a text.
    LineState() = default;
    explicit LineState(const KSyntaxHighlighting::State &state)
        : state_(state)
    {
    }
    static LineState untracked();

    bool is_tracked() const { return tracked_; }
    const KSyntaxHighlighting::State &lexer_state() const { return state_; }

    // Contexts on the library's stack that this state holds; 0 untracked.
    int context_depth() const;
    // The library's stored stack this state points to, null for none:
    // equal pointers are one stack in memory.
    const void *shared_data() const;
    // Equal states have equal hashes.
    size_t hash() const;

    bool operator==(const LineState &other) const
    {
        return tracked_ == other.tracked_ && state_ == other.state_;
    }
    bool operator!=(const LineState &other) const { return !(*this == other); }

private:
    KSyntaxHighlighting::State state_;
    bool tracked_ = true;
};
