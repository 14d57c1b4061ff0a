#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>

// Hex colour values as the user types them into a colour field: "#" and six
// or three ASCII hex digits, with any Unicode white space around them.
// Stored values are always the six-digit, upper-case form.
class HexColour
{
public:
    // "#" followed by exactly six or exactly three ASCII hex digits, anchored
    // at both ends of the text (a trailing line feed does not match).
    static const QRegularExpression &pattern();

    // False for an absent value; otherwise whether the value, stripped of
    // leading and trailing white space, matches pattern().
    static bool is_valid(const std::optional<QString> &value);

    // The stored form of a value that passed is_valid(): stripped, three
    // digits widened to six, upper case. For any other text the result is
    // the stripped text in upper case.
    static QString normalize(const QString &value);

    // `value` without leading and trailing Unicode white space (the
    // White_Space property, U+3000 included).
    static QString strip(const QString &value);
};
