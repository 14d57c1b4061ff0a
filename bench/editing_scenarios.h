#pragma once

class Corpus;
struct BenchOptions;

// The commands that rewrite many lines at once, on the largest Python file:
// each timed from the command's start until the visible lines are painted in
// their final colours.
namespace editing_scenarios {

// comment_all_ms_145k (全選択, コメント), prefix_all_ms_145k (全選択,
// 行頭に文字追加 from the prompt's answer on), remove_trailing_ms_145k
// (行末空白を削除 on a file whose every line ends in blanks), and
// keystroke_p95_ms_145k_after_comment_all (keys typed in the middle of the
// file right after コメント, its idle work still going on).
void run(const Corpus &corpus, const BenchOptions &options);

}  // namespace editing_scenarios
