#include "app/raster_only.h"

#include <QByteArray>
#include <QtGlobal>

namespace raster_only {

void skip_opengl()
{
    // Qt reads an empty value as unset.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
}

}  // namespace raster_only
