#pragma once

#include <QString>

// The platform's wording of a failed file operation, as shown in the
// editor's error boxes.
namespace system_error {

// The system's description of an errno value ("No such file or directory").
QString reason(int error_number);

// "<reason>: <path>", the form every file error box uses.
QString describe(const QString &reason, const QString &path);

}  // namespace system_error
