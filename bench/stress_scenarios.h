#pragma once

class StressFiles;
struct BenchOptions;

// The inputs that once broke the editor: a huge single line and a file
// nesting a million levels deep.
namespace stress_scenarios {

// open_ms_minified_10mb: the 10 MB one-line script into a fresh editor, to
// the first painted screen; keystroke_ms_minified_10mb: the median key
// typed in the middle of that line, to the end of its repaint;
// peak_rss_mb_nested_parens_1m: the peak memory of opening the nested
// file and leaving it until all of it is lexed.
void run(const StressFiles &files, const BenchOptions &options);

}  // namespace stress_scenarios
