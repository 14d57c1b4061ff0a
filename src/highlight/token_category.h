#pragma once

#include <KSyntaxHighlighting/Theme>

#include <QString>
#include <QVector>

namespace KSyntaxHighlighting {
class Format;
}

// The colour category of a token type. Every token type lies in exactly one
// category; `None` is plain text (white space, line feeds, prose), coloured
// with the "default" token colour.
enum class TokenCategory {
    None,
    Error,
    Comment,
    Keyword,
    String,
    Number,
    Name,
    Operator,
    Punctuation,
    Generic,
};

namespace token_category {

// The key of the category in the token colour tables: "error", "comment",
// "keyword", "string", "number", "name", "operator", "punctuation",
// "generic", or "default" for `None`.
QString colour_key(TokenCategory category);

// The category of a KSyntaxHighlighting default style (the one table).
TokenCategory for_style(KSyntaxHighlighting::Theme::TextStyle style);

// The category of a format of the definition named `definition_name`: the
// style's category unless the format is one of the few listed exceptions.
TokenCategory for_format(const QString &definition_name, const KSyntaxHighlighting::Format &format);

// Whether plain runs of this format are prose (text between markup tags)
// rather than code, and so stay whole instead of being split into names,
// operators and punctuation.
bool is_prose(const QString &definition_name, const KSyntaxHighlighting::Format &format);

// One entry of the exception list: a format whose style says little about
// what its text is. Exposed so that tests can check that every entry still
// names a format of the installed definitions.
struct FormatException {
    const char *definition;
    const char *format;
    TokenCategory category;
    bool prose;
};
QVector<FormatException> exceptions();

}  // namespace token_category
