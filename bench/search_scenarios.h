#pragma once

class Corpus;
struct BenchOptions;

// Search and replace on the largest Python file (5 MB, 145k lines), through
// the editor's own operations and its search-and-replace window.
namespace search_scenarios {

// search_all_ms_5mb_common (a one-letter pattern with hundreds of thousands
// of matches: collected, marked, the first selected, repainted),
// search_all_ms_5mb_rare (a word with a handful of matches),
// search_next_ms_5mb (one step with every common match marked),
// replace_all_ms_5mb (a pattern with about 100,000 matches) and
// keystroke_p95_ms_145k_with_marks (typing while every common match is
// marked) with keystroke_p95_ratio_145k_with_marks_without, its ratio to
// typing without marks in the same run.
void run(const Corpus &corpus, const BenchOptions &options);

}  // namespace search_scenarios
