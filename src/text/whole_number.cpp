/*
 * Turns a run of decimal digits into a qint64, or gives nullopt when another character gets in.
 * Both entry points share one left-to-right scan: read_signed first trims white space and takes
 * off a sign, then negates the magnitude, while read_digits hands its text straight over.
 */
#include "text/whole_number.h"

#include <QChar>

#include <unicode/uchar.h>

#include <limits>

namespace whole_number {

namespace {

constexpr qint64 max_value = std::numeric_limits<qint64>::max();

int digit_value(char32_t c)
{
    return u_charType(UChar32(c)) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(UChar32(c)) : -1;
}

qint64 appended(qint64 value, int digit)
{
    // Tested before multiplying, since signed overflow is undefined: after 922337203685477580 a 7
    // still fits and gives max_value, an 8 clamps. Once clamped, further digits clamp again.
    if (value > (max_value - digit) / 10)
        return max_value;
    return value * 10 + digit;
}

// Digits with single underscores between them when `underscores` is set.
std::optional<qint64> read_magnitude(QStringView text, bool underscores)
{
    qint64 value = 0;
    bool any_digit = false;
    bool after_underscore = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A lone surrogate is not joined and fails as a non-digit.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (underscores && c == U'_') {
            // Refuses "_1" and "1__0"; the trailing one in "1_" shows only after the loop.
            if (!any_digit || after_underscore)
                return std::nullopt;
            after_underscore = true;
            continue;
        }
        const int digit = digit_value(c);
        if (digit < 0)
            return std::nullopt;
        value = appended(value, digit);
        any_digit = true;
        after_underscore = false;
    }
    if (!any_digit || after_underscore)
        return std::nullopt;
    return value;
}

bool is_space_at(QStringView text, qsizetype i)
{
    return u_isUWhiteSpace(UChar32(text[i].unicode()));
}

}  // namespace

std::optional<qint64> read_signed(QStringView text)
{
    // Every white-space character is in the BMP, so UTF-16 units suffice here.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_space_at(text, begin))
        ++begin;
    while (end > begin && is_space_at(text, end - 1))
        --end;
    QStringView body = text.mid(begin, end - begin);
    bool negative = false;
    if (!body.isEmpty() && (body.front() == u'+' || body.front() == u'-')) {
        negative = body.front() == u'-';
        body = body.mid(1);
    }
    const std::optional<qint64> magnitude = read_magnitude(body, true);
    if (!magnitude)
        return std::nullopt;
    // Negating cannot overflow: the magnitude lies in 0..max_value, so the lowest result is
    // -max_value.
    return negative ? -*magnitude : *magnitude;
}

std::optional<qint64> read_digits(QStringView text)
{
    return read_magnitude(text, false);
}

}  // namespace whole_number
