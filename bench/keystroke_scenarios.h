#pragma once

class Corpus;
struct BenchOptions;

// Typing: the latency of single keys, from the key press to the end of the
// repaint, in the middle of files of every size and at the top of the
// largest ones where a key changes the colours of everything below.
namespace keystroke_scenarios {

// keystroke_p95_ms_{1k,10k,145k} and keystroke_p95_ratio_145k_1k
// (Python), and the same for C and C++ with a _c / _cpp suffix.
void run_typing(const Corpus &corpus, const BenchOptions &options);
// cascade_max_ms_145k: the worst key of typing and removing a triple
// quote at the top of the Python file and a block comment opener at the
// top of the C++ file.
void run_cascade(const Corpus &corpus, const BenchOptions &options);
// full_pass_keystroke_ms_145k: a key followed by a from-scratch pass over
// the whole buffer, the reference.
void run_full_pass(const Corpus &corpus, const BenchOptions &options);

}  // namespace keystroke_scenarios
