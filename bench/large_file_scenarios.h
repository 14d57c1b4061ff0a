#pragma once

struct BenchOptions;

// A 200 MB ASCII file, made by the benchmark in a temporary folder, opened
// and saved through the editor's own open_file and save_file:
//  - open_ms_200mb: open_file to the first paint;
//  - max_stall_ms_open_200mb: the longest time the event loop went without
//    running during that open;
//  - narrow_widest_line_ms_200mb: a Backspace at the end of a line wider
//    than the view, the widest, to the repaint;
//  - narrow_view_ms_200mb: the text area 300 pixels narrower, to the
//    repaint;
//  - narrowing_memory_mb_200mb: what those two added to the resident
//    memory;
//  - save_ms_200mb: save_file of the opened (edited) document;
//  - peak_rss_mb_200mb: peak resident memory of a fresh process that opens
//    the file.
namespace large_file_scenarios {

void run(const BenchOptions &options);

}  // namespace large_file_scenarios
