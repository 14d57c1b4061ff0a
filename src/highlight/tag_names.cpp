/*
 * Spells out the tag names for character classes, white-space marks and token types. The list
 * functions call the single-name functions, so each spelling stands in one switch only.
 */
#include "highlight/tag_names.h"

namespace tag_names {

namespace {
const QString syntax_prefix = QStringLiteral("_syntax_");
}

QString text_class(TextClass text_class)
{
    switch (text_class) {
    case TextClass::ascii_letter:
        return QStringLiteral("ascii_letter");
    case TextClass::ascii_digit:
        return QStringLiteral("ascii_digit");
    case TextClass::ascii_symbol:
        return QStringLiteral("ascii_symbol");
    case TextClass::fullwidth:
        return QStringLiteral("fullwidth");
    case TextClass::halfwidth_kana:
        return QStringLiteral("halfwidth_kana");
    case TextClass::other_unicode:
        return QStringLiteral("other_unicode");
    }
    // Reached only by a value outside the enumerators, as every listed case returns; the caller
    // then gets a null string.
    return QString();
}

QStringList text_classes()
{
    QStringList names;
    // The list is written by hand, so a new class needs an entry here as well as a case in
    // text_class().
    for (TextClass c : {TextClass::ascii_letter, TextClass::ascii_digit, TextClass::ascii_symbol,
                        TextClass::fullwidth, TextClass::halfwidth_kana, TextClass::other_unicode})
        names.append(text_class(c));
    return names;
}

QString whitespace(WhitespaceKind kind)
{
    switch (kind) {
    case WhitespaceKind::half:
        return QStringLiteral("whitespace_half");
    case WhitespaceKind::tab:
        return QStringLiteral("whitespace_tab");
    case WhitespaceKind::zenkaku:
        return QStringLiteral("whitespace_zenkaku");
    }
    return QString();
}

QStringList whitespace_kinds()
{
    return {whitespace(WhitespaceKind::half), whitespace(WhitespaceKind::tab), whitespace(WhitespaceKind::zenkaku)};
}

QString syntax(const QString &full_type_name)
{
    return syntax_prefix + full_type_name;
}

bool is_syntax(const QString &name)
{
    // Tests the prefix alone, so a name can pass without any token type having produced it.
    return name.startsWith(syntax_prefix);
}

}  // namespace tag_names
