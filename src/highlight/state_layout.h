#pragma once

#include <KSyntaxHighlighting/State>

// What a KSyntaxHighlighting State holds, read from the library's private
// layout: the library answers only whether two states are equal, but the
// highlighter must bound what it keeps per line, and that needs the depth
// of a state's context stack.
//
// Why it matters: a State shares its data on copy, but the library copies
// the whole context stack into every line that changes it. A file that
// nests one level deeper on each line would make every line hold a stack as
// deep as its line number: memory and time quadratic in the file.
namespace state_layout {

// The number of contexts on the state's stack (0 for the initial state).
// Constant time.
int context_depth(const KSyntaxHighlighting::State &state);

// The shared data the state points to (null for the initial state): two
// states with the same data are one stored stack.
const void *shared_data(const KSyntaxHighlighting::State &state);

// A hash agreeing with the library's equality: equal states hash equal.
// It looks at the definition, the depth and the topmost contexts only, so
// it costs the same for any depth.
size_t hash(const KSyntaxHighlighting::State &state);

}  // namespace state_layout
