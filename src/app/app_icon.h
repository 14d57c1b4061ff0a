#pragma once

#include <QImage>

// The main window's icon: a 16 × 16 interlaced GIF of greys, kept as Base64.
namespace app_icon {

QByteArray gif_data();
QImage image();

}  // namespace app_icon
