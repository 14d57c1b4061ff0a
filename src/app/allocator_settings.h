#pragma once

#include <optional>
#include <string>

// How the C library's allocator gets and hands back memory.
namespace allocator_settings {

// glibc raises its mmap and trim thresholds after the first large block is
// freed, so from then on large buffers (a file's bytes and text while it
// opens, a document's growth) come from the heap and their pages stay with
// the process after they are freed: opening a 5 MB file left a peak about
// 35 MB higher. With the thresholds fixed at glibc's own starting values,
// large blocks are mapped on their own and returned when freed.
// Call once, first thing in main. Does nothing on other C libraries.
void return_large_blocks();

// Opening a file fills tens to hundreds of megabytes of fresh memory, and
// each 4 KiB page of it costs a fault; where the system gives transparent
// huge pages only on request, glibc asks for them when its tunable is set,
// which it reads only as a process starts. So this starts the program
// again, once, with the tunable added (the open of a 5 MB file went from
// 1.36 to 1.08 s). Does nothing when the system already uses huge pages
// everywhere or never, when the user has set the tunable, or elsewhere
// than glibc. Call first thing in main, with main's own argv.
void restart_with_huge_pages(char *argv[]);

// The GLIBC_TUNABLES value to restart with, from the current one (null when
// unset) and the text of /sys/kernel/mm/transparent_hugepage/enabled; none
// when no restart is due.
std::optional<std::string> huge_page_tunables(const char *current, const std::string &system_mode);

}  // namespace allocator_settings
