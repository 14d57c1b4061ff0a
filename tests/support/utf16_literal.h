#pragma once

#include <QChar>
#include <QString>

// A text as UTF-16 units from the compiler, never through Qt's converters
// (which drop a leading byte-order mark) or the decoder under test.
template <int size>
QString utf16(const char16_t (&text)[size])
{
    return QString(reinterpret_cast<const QChar *>(text), size - 1);
}
