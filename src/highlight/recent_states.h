#pragma once

#include <KSyntaxHighlighting/State>

#include <array>

// A few deep lexer states made lately, so that a line ending in a state
// equal to one of them keeps that one rather than a copy of its own: a
// deep file that swings between two nesting depths stores two stacks, not
// one per line. Shallow states are cheap to copy and are not kept.
class RecentStates
{
public:
    // States with fewer contexts than this are passed through.
    static constexpr int kMinDepth = 32;

    // An equal state already kept, or `state` itself, kept from now on.
    KSyntaxHighlighting::State shared(const KSyntaxHighlighting::State &state);

private:
    static constexpr int kSlots = 16;
    std::array<KSyntaxHighlighting::State, kSlots> slots_;
    int next_ = 0;
};
