#pragma once

#include <QtGlobal>

// Whole-content reads and writes on file descriptors, each returning 0 or
// the errno value that stopped it. Offsets are explicit, so a descriptor's
// own position never matters.
namespace fd_io {

// Writes all `size` bytes at `offset`, however many calls the system needs.
int write_all_at(int fd, const char *data, qint64 size, qint64 offset);

// Makes `to` hold exactly the content of `from` (both from their start).
int copy_content(int from, int to);

// Puts the file's data on the disk; a full disk may show only here.
int sync(int fd);

}  // namespace fd_io
