/*
 * Words a failed operation: an errno becomes the system's text, then a path follows.
 */
#include "files/system_error.h"

namespace system_error {

QString reason(int error_number)
{
    return qt_error_string(error_number);
}

QString describe(const QString &reason, const QString &path)
{
    // Both arguments are filled in one pass, so a "%1" inside the path stays as it is.
    return QStringLiteral("%1: %2").arg(reason, path);
}

}  // namespace system_error
