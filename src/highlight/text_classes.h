#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

// The character classes of the text mode; each has a tag of the same name.
enum class TextClass : quint8 {
    ascii_letter,
    ascii_digit,
    ascii_symbol,
    fullwidth,
    halfwidth_kana,
    other_unicode,
};

// Characters of one class in one line, in UTF-16 units of that line.
struct TextClassSpan
{
    TextClass text_class;
    int start;
    int length;

    bool operator==(const TextClassSpan &other) const
    {
        return text_class == other.text_class && start == other.start && length == other.length;
    }
};

// Text-mode colouring: ASCII letters, digits and punctuation in runs; every
// other character that is neither ASCII nor white space on its own, as
// half-width katakana (U+FF61..U+FF9F), full-width (East Asian Width W or F)
// or other Unicode. Controls, the space, DEL and white space have no class.
class TextClasses
{
public:
    // The run pattern: letter runs, digit runs, punctuation runs, and runs of
    // characters that are neither ASCII nor white space. classify() gives the
    // same result without running it.
    static const QRegularExpression &pattern();

    // The class of one character, or none.
    static std::optional<TextClass> class_of(char32_t c);

    // Replaces `spans` with the classes of `line` (no line feed), in order.
    // Neighbouring characters of the same class share one span; a surrogate
    // pair is one character.
    static void classify(QStringView line, QVector<TextClassSpan> &spans);
    static QVector<TextClassSpan> classify(QStringView line);
};
