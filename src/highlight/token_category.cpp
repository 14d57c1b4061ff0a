#include "highlight/token_category.h"

#include <KSyntaxHighlighting/Format>

#include <algorithm>
#include <iterator>

namespace token_category {

namespace {

using Style = KSyntaxHighlighting::Theme::TextStyle;

// How the library's default styles read to the user, one category each.
// The definitions pick a style for the look they want in KDE's editors, so
// the table follows what the text usually is rather than the style's name:
//
//   Normal                      None: plain text; code runs are split further
//                               into names, operators, punctuation (Lexer).
//   Keyword, ControlFlow        Keyword: reserved words, `def`, `return`.
//   DataType                    Keyword: `int`, `void`, `unsigned` are reserved
//                               words of C and C++, coloured like keywords in
//                               every C editor.
//   Preprocessor                Keyword: `#include`, `#define`.
//   Import                      Keyword: `import`, `from`, `export`, `@media`.
//   Function, Variable,         Name: identifiers the definition recognised,
//   BuiltIn, Attribute,         such as `print`, `self`, `console`,
//   Extension                   `std::string`, decorators, object members,
//                               Qt and Boost classes.
//   Operator                    Operator; brackets and separators inside an
//                               operator run become Punctuation (Lexer).
//   Char, SpecialChar, String,  String: every kind of literal text, with its
//   VerbatimString,             escapes, raw strings, f-string braces and
//   SpecialString               regular expressions.
//   DecVal, BaseN, Float,       Number: numeric literals; Constant is what the
//   Constant                    definitions use for value constants such as
//                               `Math.PI` and CSS colours (`true`, `null` and
//                               `nullptr` are Keyword style already).
//   Comment, Documentation,     Comment: these styles occur only inside
//   Annotation, CommentVar,     comments (Doxygen `@param` and its argument,
//   RegionMarker                region markers), so a comment reads as one.
//   Alert                       Generic: TODO, FIXME and NOTE in comments stand
//                               out from the comment without looking like a
//                               syntax error.
//   Information, Warning,       Generic: Doxygen `@note` and `@warning`, CSS
//   Others                      pseudo classes, modeline values: marked text
//                               that fits no other category.
//   Error                       Error: text the definition finds malformed.
TokenCategory style_table(Style style)
{
    switch (style) {
    case Style::Normal:
        return TokenCategory::None;
    case Style::Keyword:
    case Style::ControlFlow:
    case Style::DataType:
    case Style::Preprocessor:
    case Style::Import:
        return TokenCategory::Keyword;
    case Style::Function:
    case Style::Variable:
    case Style::BuiltIn:
    case Style::Attribute:
    case Style::Extension:
        return TokenCategory::Name;
    case Style::Operator:
        return TokenCategory::Operator;
    case Style::Char:
    case Style::SpecialChar:
    case Style::String:
    case Style::VerbatimString:
    case Style::SpecialString:
        return TokenCategory::String;
    case Style::DecVal:
    case Style::BaseN:
    case Style::Float:
    case Style::Constant:
        return TokenCategory::Number;
    case Style::Comment:
    case Style::Documentation:
    case Style::Annotation:
    case Style::CommentVar:
    case Style::RegionMarker:
        return TokenCategory::Comment;
    case Style::Alert:
    case Style::Information:
    case Style::Warning:
    case Style::Others:
        return TokenCategory::Generic;
    case Style::Error:
        return TokenCategory::Error;
    }
    return TokenCategory::None;
}

// Formats of the five languages (and what HTML embeds) whose style was
// chosen for its look and would put the text in the wrong category, and the
// formats whose Normal text is prose.
const FormatException exception_list[] = {
    // `self`, `None`, `True`, `False`: reserved words, not identifiers.
    {"Python", "Special Variable", TokenCategory::Keyword, false},
    // `ValueError` is a class name, not a directive.
    {"Python", "Exceptions", TokenCategory::Name, false},
    // `1j` is a number literal.
    {"Python", "Complex", TokenCategory::Number, false},
    // The `u`, `f`, `L` suffixes belong to their number literal.
    {"C", "Standard Suffix", TokenCategory::Number, false},
    {"ISO C++", "Standard Suffix", TokenCategory::Number, false},
    // The file of `#include <stdio.h>` reads like the string it is.
    {"C", "Prep. Lib", TokenCategory::String, false},
    {"ISO C++", "Prep. Lib", TokenCategory::String, false},
    // `static`, `const`, `volatile`, `extern` are keywords.
    {"ISO C++", "Type Modifiers", TokenCategory::Keyword, false},
    // `parseInt`, `isNaN` are functions.
    {"JavaScript", "Function (Built-in)", TokenCategory::Name, false},
    // Attribute names of tags (`class=`).
    {"HTML", "Attribute", TokenCategory::Name, false},
    // Text between tags is the document's prose.
    {"HTML", "Normal Text", TokenCategory::None, true},
    {"HTML", "Other Text", TokenCategory::None, true},
    {"JavaScript React (JSX)", "Tag Content Text", TokenCategory::None, true},
    {"Mustache/Handlebars (HTML)", "Normal Text", TokenCategory::None, true},
};

const FormatException *find_exception(const QString &definition_name, const QString &format_name)
{
    const auto found = std::find_if(std::begin(exception_list), std::end(exception_list),
                                    [&](const FormatException &entry) {
                                        return definition_name == QLatin1String(entry.definition)
                                            && format_name == QLatin1String(entry.format);
                                    });
    return found == std::end(exception_list) ? nullptr : found;
}

}  // namespace

QString colour_key(TokenCategory category)
{
    switch (category) {
    case TokenCategory::None:
        break;
    case TokenCategory::Error:
        return QStringLiteral("error");
    case TokenCategory::Comment:
        return QStringLiteral("comment");
    case TokenCategory::Keyword:
        return QStringLiteral("keyword");
    case TokenCategory::String:
        return QStringLiteral("string");
    case TokenCategory::Number:
        return QStringLiteral("number");
    case TokenCategory::Name:
        return QStringLiteral("name");
    case TokenCategory::Operator:
        return QStringLiteral("operator");
    case TokenCategory::Punctuation:
        return QStringLiteral("punctuation");
    case TokenCategory::Generic:
        return QStringLiteral("generic");
    }
    return QStringLiteral("default");
}

TokenCategory for_style(KSyntaxHighlighting::Theme::TextStyle style)
{
    return style_table(style);
}

TokenCategory for_format(const QString &definition_name, const KSyntaxHighlighting::Format &format)
{
    if (const FormatException *entry = find_exception(definition_name, format.name()))
        return entry->category;
    return style_table(format.textStyle());
}

bool is_prose(const QString &definition_name, const KSyntaxHighlighting::Format &format)
{
    const FormatException *entry = find_exception(definition_name, format.name());
    return entry && entry->prose;
}

QVector<FormatException> exceptions()
{
    return QVector<FormatException>(std::begin(exception_list), std::end(exception_list));
}

}  // namespace token_category
