/*
 * Sorts the characters of a line into classes and joins neighbours into spans. ASCII goes through
 * a table built at compile time, and other characters through Unicode property tests. class_of()
 * and classify() share code_of(), so a single character and a whole line get the same answer.
 */
#include "highlight/text_classes.h"

#include "highlight/fullwidth_runs.h"

#include <unicode/uchar.h>

#include <array>

namespace {

// Stands for "no class" in the ASCII table.
constexpr quint8 no_class = 0xFF;

constexpr std::array<quint8, 128> make_ascii_classes()
{
    std::array<quint8, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            classes[c] = quint8(TextClass::ascii_letter);
        else if (c >= '0' && c <= '9')
            classes[c] = quint8(TextClass::ascii_digit);
        else if (c > 0x20 && c < 0x7F)
            classes[c] = quint8(TextClass::ascii_symbol);
        else
            classes[c] = no_class;
    }
    return classes;
}

constexpr std::array<quint8, 128> ascii_classes = make_ascii_classes();

quint8 code_of(char32_t c)
{
    if (c < 0x80)
        return ascii_classes[c];
    // Must come before the width test: the ideographic space U+3000 is full-width by East Asian
    // Width, yet has to stay without a class.
    if (u_isUWhiteSpace(UChar32(c)))
        return no_class;
    if (c >= 0xFF61 && c <= 0xFF9F)
        return quint8(TextClass::halfwidth_kana);
    if (FullwidthRuns::is_wide(c))
        return quint8(TextClass::fullwidth);
    return quint8(TextClass::other_unicode);
}

}  // namespace

const QRegularExpression &TextClasses::pattern()
{
    // Built on the first call and shared by later ones.
    static const QRegularExpression run_pattern(QStringLiteral(
        R"([A-Za-z]+|[0-9]+|[!-/:-@\[-`{-~]+)"
        R"(|[^\x{0}-\x{7F}\x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}]+)"));
    return run_pattern;
}

std::optional<TextClass> TextClasses::class_of(char32_t c)
{
    const quint8 code = code_of(c);
    if (code == no_class)
        return std::nullopt;
    return TextClass(code);
}

void TextClasses::classify(QStringView line, QVector<TextClassSpan> &spans)
{
    // The four sets of the run pattern do not overlap, so its runs are the
    // maximal stretches of one class among ASCII characters, and each other
    // character takes its own class; joining equal neighbours changes no
    // character's class.
    spans.clear();
    const int size = line.size();
    int i = 0;
    while (i < size) {
        const QChar unit = line[i];
        char32_t c = unit.unicode();
        int length = 1;
        // An unpaired surrogate fails this test and is classified alone with length 1, so the scan
        // still moves on.
        if (unit.isHighSurrogate() && i + 1 < size && line[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, line[i + 1]);
            length = 2;
        }
        const quint8 code = code_of(c);
        if (code != no_class) {
            // The position check keeps spans apart across unclassed characters: "ab c" gives
            // letters at 0 with length 2 and at 3 with length 1, since the space ends the first
            // span.
            if (!spans.isEmpty() && quint8(spans.last().text_class) == code
                && spans.last().start + spans.last().length == i)
                spans.last().length += length;
            else
                spans.append({TextClass(code), i, length});
        }
        i += length;
    }
}

QVector<TextClassSpan> TextClasses::classify(QStringView line)
{
    QVector<TextClassSpan> spans;
    classify(line, spans);
    return spans;
}
