#pragma once

#include <QString>
#include <QtGlobal>

// The editor's own wording of file failures that the system has no words
// for, in the "<reason>: <path>" form of every file error box.
namespace file_messages {

QString too_large_to_open(qint64 size, qint64 limit, const QString &path);
QString not_regular_to_open(const QString &path);
QString changed_while_reading(const QString &path);
QString structure_marks_to_open(const QString &path);
// A name given in bytes the system's encoding cannot read.
QString unreadable_name_to_open(const QString &path);
QString not_regular_to_save(const QString &path);
// Half of a surrogate pair alone at `line`, `column` (from 1, in characters).
QString unpaired_surrogate_to_save(int line, int column, const QString &path);
// A failed in-place save whose old content could not be put back: where
// the copy of it is.
QString backup_kept(const QString &reason, const QString &path, const QString &backup);

}  // namespace file_messages
