#pragma once

struct BenchOptions;

// startup_ms: from the editor's constructor to the first paint of its text
// area, on an empty document, as the editor starts without a file (Qt's
// fonts and plugins already loaded).
namespace startup_scenario {
void run(const BenchOptions &options);
}
