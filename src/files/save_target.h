#pragma once

#include <QString>
#include <optional>

// The file that writing a path reaches, found as the system finds it:
// symbolic links followed one at a time, a relative target taken from the
// link's own folder, and ".." after a linked folder leading to that
// folder's real parent. (QFileInfo takes ".." out of a link's target as
// text, which can name another file, and QSaveFile would write there.)
namespace save_target {

// The real path of the file `path` names, or of the file a save would
// create there (a new name, or a link that points at no file yet); nullopt
// with errno set when the way there fails (a missing folder, a loop of
// links).
std::optional<QString> resolve(const QString &path);

}  // namespace save_target
