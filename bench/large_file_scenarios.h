#pragma once

struct BenchOptions;

// A 200 MB ASCII file, made by the benchmark in a temporary folder, opened
// and saved through the editor's own open_file and save_file:
//  - open_ms_200mb: open_file to the first paint;
//  - max_stall_ms_open_200mb: the longest time the event loop went without
//    running during that open;
//  - save_ms_200mb: save_file of the opened (edited) document;
//  - peak_rss_mb_200mb: peak resident memory of a fresh process that opens
//    the file.
namespace large_file_scenarios {

void run(const BenchOptions &options);

}  // namespace large_file_scenarios
