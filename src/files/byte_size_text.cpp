/*
 * Divides a byte count by 1024 until it fits a unit, rounding up only for the test and the text,
 * never in the value carried on.
 */
#include "files/byte_size_text.h"

#include <cmath>

namespace byte_size_text {

QString format(qint64 bytes)
{
    static const char *const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    double value = double(bytes) / 1024;
    int unit = 0;
    for (;;) {
        // Rounded up first: 1023.99 KiB shows as 1.0 MiB, not as 1024 KiB.
        const double tenths = std::ceil(value * 10);
        // Tests the rounded tenths: 10189 bytes are 9.9502 KiB, 100 tenths, and so show as "10
        // KiB", not "10.0 KiB".
        if (tenths < 100)
            return QStringLiteral("%1.%2 %3").arg(qint64(tenths) / 10).arg(qint64(tenths) % 10).arg(QLatin1String(units[unit]));
        const double whole = std::ceil(value);
        if (whole < 1024 || unit == 5)
            return QStringLiteral("%1 %2").arg(qint64(whole)).arg(QLatin1String(units[unit]));
        value /= 1024;
        ++unit;
    }
}

}  // namespace byte_size_text
