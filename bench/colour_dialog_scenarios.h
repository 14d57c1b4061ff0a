#pragma once

class Corpus;
struct BenchOptions;

// The colour settings dialog, with the 145k-line Python file open in the
// editor and the screen in its middle.
namespace colour_dialog_scenarios {

// colour_dialog_open_ms: from the call that opens the dialog to the end of
// its first paint.
// colour_apply_ms_145k: from pressing 適用 (one token colour changed) to
// the visible lines repainted in the new colour.
void run(const Corpus &corpus, const BenchOptions &options);

}  // namespace colour_dialog_scenarios
