#pragma once

// A write past the file size limit (`ulimit -f`) raises SIGXFSZ, which ends
// the process by default: a save of a large document would take its
// unsaved text with it, and a save in place would stop halfway through the
// file. Ignored, the write fails with EFBIG instead, which a save reports
// while it puts the old content back.
namespace file_size_signal {

// Call once, before any file is written.
void ignore();

}  // namespace file_size_signal
