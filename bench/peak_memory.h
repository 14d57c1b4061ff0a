#pragma once

#include <QString>

struct BenchOptions;
struct CorpusFile;

// Peak resident memory, measured in a fresh process (this program started
// again in its child mode) so that the other scenarios do not inflate it.
namespace peak_memory {

// peak_rss_mb_5mb: the 5 MB Python file open and wholly coloured; and
// peak_rss_mb_empty: the editor with no file, as the baseline.
void run(const CorpusFile &file, const BenchOptions &options);
// The median peak of options.memory_runs children that each open `path` in
// `mode`; negative when every child failed.
double median_of_children(const QString &path, const QString &mode, const BenchOptions &options);
// The child: opens options.peak_memory_path ("-": no file), colours all of
// it, prints the peak resident memory in MB. The exit status.
int run_child(const BenchOptions &options);

}  // namespace peak_memory
