#pragma once

// How the C library's allocator hands memory back. glibc raises its mmap
// and trim thresholds after the first large block is freed, so from then on
// large buffers (a file's bytes and text while it opens, a document's
// growth) come from the heap and their pages stay with the process after
// they are freed: opening a 5 MB file left a peak about 35 MB higher. With
// the thresholds fixed at glibc's own starting values, large blocks are
// mapped on their own and returned when freed.
namespace allocator_settings {

// Call once, first thing in main. Does nothing on other C libraries.
void return_large_blocks();

}  // namespace allocator_settings
