#pragma once

#include "highlight/line_highlighter.h"
#include "highlight/line_state.h"
#include "highlight/recent_states.h"
#include "highlight/token_type_registry.h"

#include <KSyntaxHighlighting/Definition>

#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <vector>

namespace KSyntaxHighlighting {
class Format;
}

// One token of a line: a type id of the lexer's TokenTypeRegistry and a
// range of the line in UTF-16 units.
struct TokenSpan {
    int type;
    int start;
    int length;
};
Q_DECLARE_TYPEINFO(TokenSpan, Q_PRIMITIVE_TYPE);

// The tokens of one line, tiling it with no gaps and no empty tokens, and
// the lexer state at the line's end (the start state of the next line).
struct LineLexResult {
    QVector<TokenSpan> tokens;
    LineState end_state;
};

// What the lexer takes on, so that no text makes its time or the states
// kept per line unbounded. Past a limit, lines are left plain: one token of
// the lexer's plain type, colour "default" (never a wrong colour).
struct LexLimits {
    // Longer lines (in code points) are not lexed, and the lines after them
    // are left plain as well: their start state is not known. The highlighter
    // gives such a line no character classes (text mode) and no white-space
    // or full-width marks either; search marks still show. The library's
    // time on one line grows faster than its length (a 40,000-character
    // line of minified JavaScript takes about 0.25 s), and a line is lexed
    // whole on every key typed in it.
    int max_line_length = 20000;
    // A line ending with more contexts on the stack than this ends
    // untracked, so the lines after it are left plain. Every line that
    // changes the state holds a copy of the whole stack. One level of
    // nesting takes one context in most constructs and two in a few (an
    // f-string's or a template literal's braces), so any text nested less
    // than 1,000 levels deep stays within this.
    int max_context_depth = 2048;
};

// One token of a whole text.
struct LexedToken {
    int type;
    QString text;
};

// A lexer for one language: KSyntaxHighlighting's definition of it, or plain
// text. Made and owned by LexerService; not copyable.
//
// Tokens: every piece of a line that the definition formats becomes a token
// of that format's type ("Python.DefinitionKeyword"). Plain code (Normal
// style, and anything the definition leaves unformatted) is split further:
// identifiers become "<format>.Name", brackets and separators ()[]{},;.:
// "<format>.Punctuation", operator characters +-*/%=<>!&|^~?@
// "<format>.Operator" and spaces and tabs "<format>.Whitespace"; anything
// else stays in the format's own type. Operator runs give their brackets
// and separators to "<format>.Punctuation" and their blanks to
// "<format>.Whitespace". Prose between markup tags stays whole.
//
// Line feeds: every line feed is one token of its own, of the lexer's
// line-feed type ("<definition>.LineFeed", category none, colour
// "default"), whatever the state around it; so the tokens of all lines plus
// the line feeds tile a whole text exactly.
//
// States: a line's end state is the next line's start state; the initial
// state is a default-constructed LineState. Equal start states give equal
// tokens and end states, which is what lets a caller stop re-lexing after an
// edit at the first line whose end state did not change. A line past the
// limits (LexLimits), or lexed from an untracked state, is one plain token
// and ends untracked. States belong to the lexer that made them. Lexing is
// not reentrant: one lexer serves one caller at a time (the event-loop
// thread).
class Lexer
{
public:
    // A lexer on `definition`, interning its types into `types`.
    Lexer(const QString &name, const KSyntaxHighlighting::Definition &definition, TokenTypeRegistry &types,
          const LexLimits &limits = LexLimits());
    // The plain-text lexer: each line is one token of type "Text", and so is
    // each line feed.
    Lexer(const QString &name, TokenTypeRegistry &types);
    ~Lexer();
    Lexer(const Lexer &) = delete;
    Lexer &operator=(const Lexer &) = delete;

    // The language name this lexer was made for ("python", ..., "text").
    const QString &name() const { return name_; }
    bool is_plain_text() const { return !definition_.isValid(); }
    const KSyntaxHighlighting::Definition &definition() const { return definition_; }
    const TokenTypeRegistry &token_types() const { return *types_; }
    int line_feed_type() const { return line_feed_type_; }
    // The type of the lines left plain past the limits (category none).
    int plain_type() const { return plain_type_; }
    const LexLimits &limits() const { return limits_; }
    // The type of a format's own text, or -1 when the format is not one of
    // this lexer's definitions.
    int type_of_format(const KSyntaxHighlighting::Format &format) const;

    // The tokens of `line` (without its line feed), lexed from `start`.
    LineLexResult lex_line(QStringView line, const LineState &start) const;
    // Only the state `line` ends in: lex_line(line, start).end_state, without
    // the work of making tokens, for lines whose tokens nobody keeps.
    LineState end_state(QStringView line, const LineState &start) const;

    // The tokens of a whole text from the initial state, line by line, each
    // line feed (the final one included) a token of line_feed_type(). The
    // token texts join to exactly `text`.
    QVector<LexedToken> lex_all(const QString &text) const;

private:
    enum class Split {
        Whole,        // the format's text is one token
        Code,         // names, operators, punctuation and blanks apart
        Symbols,      // brackets, separators and blanks apart from the operators
    };
    struct FormatTypes {
        int own = -1;
        int name = -1;
        int operator_type = -1;
        int punctuation = -1;
        int whitespace = -1;
        Split split = Split::Whole;
    };

    FormatTypes make_types(const QString &key, const QString &base_name, TokenCategory category, Split split);
    void add_definition(const KSyntaxHighlighting::Definition &definition);
    // Runs the library over a line that is lexed (not past the limits),
    // leaving its pieces in pieces_.
    LineState run_library(QStringView line, const LineState &start) const;
    bool lexes(QStringView line, const LineState &start) const;
    void append_piece(QStringView line, int start, int end, const FormatTypes &types,
                      QVector<TokenSpan> &tokens) const;
    void append_code(QStringView line, int start, int end, const FormatTypes &types,
                     QVector<TokenSpan> &tokens) const;

    QString name_;
    KSyntaxHighlighting::Definition definition_;
    TokenTypeRegistry *types_;
    QVector<FormatTypes> by_format_id_;
    FormatTypes unformatted_;
    int line_feed_type_ = -1;
    int plain_type_ = -1;
    LexLimits limits_;
    std::unique_ptr<LineHighlighter> highlighter_;
    mutable RecentStates recent_states_;
    // Scratch for the library's pieces of the line being lexed, kept to
    // spare an allocation per line.
    mutable std::vector<LineHighlighter::Piece> pieces_;
};
