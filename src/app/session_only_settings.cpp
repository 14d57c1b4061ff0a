#include "app/session_only_settings.h"

#include <QSettings>
#include <QString>

namespace session_only_settings {

void install()
{
    // Not a folder: reading below it finds nothing, and creating a file or
    // folder below it fails quietly (QSettings reports no error to anyone).
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}

}  // namespace session_only_settings
