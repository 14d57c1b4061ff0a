#pragma once

// The editor draws with the raster engine only and never uses OpenGL. Qt's
// X11 plugin nevertheless sets up GLX at start, which loads the system's
// OpenGL driver (Mesa's software renderer pulls in LLVM): about 50 MB of the
// process's memory for nothing.
namespace raster_only {

// Tells Qt's X11 plugin to set up no OpenGL, unless the user chose an
// integration (QT_XCB_GL_INTEGRATION). Call before QApplication exists.
void skip_opengl();

}  // namespace raster_only
