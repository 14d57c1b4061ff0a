/*
 * Strips, checks and normalizes typed hex colours. Checking and normalizing both strip first and
 * use one shared pattern, so they agree on what counts as a colour.
 */
#include "colour/hex_colour.h"

#include <unicode/uchar.h>

namespace {

bool is_white_space(QChar c)
{
    // Every White_Space character lies in the BMP, so a surrogate never is.
    return u_isUWhiteSpace(c.unicode());
}

}  // namespace

const QRegularExpression &HexColour::pattern()
{
    static const QRegularExpression hex_pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("#(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})")));
    return hex_pattern;
}

QString HexColour::strip(const QString &value)
{
    int begin = 0;
    // For text of white space alone, begin runs up to end, the second loop stops at once and the
    // result is empty.
    int end = value.size();
    while (begin < end && is_white_space(value[begin]))
        ++begin;
    while (end > begin && is_white_space(value[end - 1]))
        --end;
    return value.mid(begin, end - begin);
}

bool HexColour::is_valid(const std::optional<QString> &value)
{
    return value && pattern().match(strip(*value)).hasMatch();
}

QString HexColour::normalize(const QString &value)
{
    QString text = strip(value);
    if (text.size() == 4 && pattern().match(text).hasMatch()) {
        // Digit i goes to places 2i-1 and 2i, so "#1aF" becomes "#11aaFF"; place 0 keeps the "#"
        // of the fill.
        QString wide(7, QLatin1Char('#'));
        for (int i = 1; i < 4; ++i)
            wide[2 * i - 1] = wide[2 * i] = text[i];
        text = wide;
    }
    return text.toUpper();
}
