#pragma once

class Corpus;
struct BenchOptions;

// Whole-buffer commands: opening a file, and the switches that change the
// colours of every line (theme, language mode, marks). Each is timed from
// the call to the end of the repaint.
namespace switch_scenarios {

// open_ms_5mb: the 5 MB Python file into a fresh editor, to the first
// coloured screen.
void run_open(const Corpus &corpus, const BenchOptions &options);
// theme_switch_ms_145k, language_switch_ms_145k, zenkaku_toggle_ms_145k,
// whitespace_toggle_ms_145k: the slower direction's median, with the
// screen in the middle of the 145k-line Python file; the same with a _top
// suffix with the screen at the top of it.
void run_switches(const Corpus &corpus, const BenchOptions &options);

}  // namespace switch_scenarios
