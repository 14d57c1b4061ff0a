#pragma once

#include <QString>
#include <QtGlobal>

// A file size as people read it, in binary units: "512 B", "3.0 GiB",
// "513 MiB". One decimal below ten units, whole units from ten on, always
// rounded up, so that a size just over a limit never reads as the limit.
namespace byte_size_text {

QString format(qint64 bytes);

}  // namespace byte_size_text
