#pragma once

#include <QString>

// Whether a file can be saved by renaming a new file over it (the atomic
// route), found out before anything is written: some refusals come only at
// the rename, after the new file is made, and some leave it behind.
namespace rename_replacement {

// Whether renaming a temporary file beside the existing file at `path` (a
// real path, see save_target) over it can succeed; false where it is known
// to fail, and the file is better written in place.
bool possible(const QString &path);

// Whether nothing may be removed from `folder` (append-only or immutable):
// a file made there would stay for good.
bool folder_keeps_every_entry(const QString &folder);

}  // namespace rename_replacement
