#pragma once

#include <QStringView>

#include <optional>

// Numbers typed by the user: decimal digits of any script count (full-width
// ２, Arabic-Indic ٣, non-BMP digits alike). A value too large for 64 bits is
// clamped rather than wrapped, so fifty nines simply means "very large".
namespace whole_number {

// The go-to-line form: white space around, at most one sign, digits with
// single underscores between them ("1_0" is 10). Nothing else is accepted.
std::optional<qint64> read_signed(QStringView text);

// Digits only: no blanks, no sign, not empty.
std::optional<qint64> read_digits(QStringView text);

}  // namespace whole_number
