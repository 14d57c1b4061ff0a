/*
 * Lexes a line at a time: the syntax library cuts it into formatted pieces, and this code refines
 * them into token types. The constructor interns the types for the formats of a definition and of
 * those it includes. lex_line() then runs the library from the given start state, treats text
 * between pieces as unformatted code, and splits code and operator pieces by character class. The
 * end state of a line has to be passed as the start of the next. Both lexing functions go through
 * run_library() and its shared piece buffer, so calls on one Lexer must not run at the same time.
 */
#include "highlight/lexer.h"

#include "highlight/state_layout.h"
#include "text/code_points.h"

#include <KSyntaxHighlighting/Format>

#include <QChar>

#include <array>

namespace {

// A control character between the parts of a key keeps them from running together: "ab" with "c"
// and "a" with "bc" stay two keys.
const QChar key_separator(0x1F);

// One component of a dotted type name: the words of a definition or
// format name joined in CamelCase ("Normal Text" -> "NormalText",
// "Object Property (Built-in)" -> "ObjectPropertyBuiltIn"), so that names
// hold no dots or blanks. "+" and "#" stay: "C++" must not become "C".
QString name_component(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool word_start = true;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('+') || c == QLatin1Char('#')) {
            out.append(word_start ? c.toUpper() : c);
            word_start = false;
        } else {
            word_start = true;
        }
    }
    // A name of nothing but signs, such as "--", would leave an empty part between the dots of a
    // type name.
    return out.isEmpty() ? QStringLiteral("Unnamed") : out;
}

QString format_key(const QString &definition_name, const QString &format_name)
{
    // Uses the names as the library gives them: "Normal Text" and "NormalText" share one name
    // component but keep separate keys.
    return QLatin1String("format") + key_separator + definition_name + key_separator + format_name;
}

// Character classes of plain code.
enum class CharClass : unsigned char { Other, Blank, IdentifierStart, Digit, Operator, Punctuation };

// Characters not listed below, such as quotes, the backslash and control characters, stay Other,
// the value that zero-initialising gives.
constexpr std::array<CharClass, 128> ascii_classes()
{
    std::array<CharClass, 128> table{};
    for (char c = 'a'; c <= 'z'; ++c)
        table[c] = CharClass::IdentifierStart;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[c] = CharClass::IdentifierStart;
    for (char c = '0'; c <= '9'; ++c)
        table[c] = CharClass::Digit;
    table['_'] = CharClass::IdentifierStart;
    table['$'] = CharClass::IdentifierStart;  // JavaScript and GNU C identifiers
    table[' '] = CharClass::Blank;
    table['\t'] = CharClass::Blank;
    // The loop also visits the literal's terminating null, which the test keeps from becoming an
    // operator; the same holds for the punctuation below.
    for (char c : "+-*/%=<>!&|^~?@")
        if (c)
            table[c] = CharClass::Operator;
    for (char c : "()[]{},;.:")
        if (c)
            table[c] = CharClass::Punctuation;
    return table;
}

constexpr std::array<CharClass, 128> ascii_class_table = ascii_classes();

// The code point at `i` and its length in UTF-16 units (a pair counts as one).
char32_t code_point_at(QStringView text, int i, int end, int &units)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    // Reached too by an unpaired surrogate, or by one whose partner lies at `end` or beyond. It
    // counts as one unit, so the caller's position still advances.
    units = 1;
    return c.unicode();
}

CharClass class_of(char32_t c)
{
    if (c < 128)
        return ascii_class_table[c];
    if (QChar::isLetter(c))
        return CharClass::IdentifierStart;
    if (QChar::isMark(c) || QChar::isNumber(c) || QChar::category(c) == QChar::Punctuation_Connector)
        return CharClass::Digit;  // continues an identifier, starts none
    return CharClass::Other;
}

// The line with every unpaired surrogate replaced by U+FFFD, or a null
// string when it has none. The library's regular expressions (PCRE2 with
// JIT) read past the end of an unpaired surrogate and crash on it; the
// replacement keeps every offset.
QString without_lone_surrogates(QStringView line)
{
    QString repaired;
    const int size = int(line.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = line[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < size && line[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // The copy is made at the first unpaired surrogate only, so a line without one costs no
        // allocation.
        if (repaired.isNull())
            repaired = line.toString();
        repaired[i] = QChar(QChar::ReplacementCharacter);
    }
    return repaired;
}

// Within an operator run only brackets, separators and blanks matter.
CharClass symbol_class(QChar c)
{
    // Letters, digits and everything outside ASCII count as Operator here. A word such as "and" in
    // an operator format therefore stays whole, and so do both halves of a surrogate pair,
    // although the caller goes unit by unit.
    const CharClass found = c.unicode() < 128 ? ascii_class_table[c.unicode()] : CharClass::Other;
    return found == CharClass::Punctuation || found == CharClass::Blank ? found : CharClass::Operator;
}

void append_token(QVector<TokenSpan> &tokens, int type, int start, int length)
{
    if (length <= 0)
        return;
    // Grows the last token when the new one has its type and starts where it ends: length 3 at 0
    // followed by length 2 at 3 becomes length 5 at 0. Neighbouring pieces of one format thus come
    // out as one token.
    if (!tokens.isEmpty()) {
        TokenSpan &last = tokens.last();
        if (last.type == type && last.start + last.length == start) {
            last.length += length;
            return;
        }
    }
    tokens.append({type, start, length});
}

}  // namespace

Lexer::Lexer(const QString &name, const KSyntaxHighlighting::Definition &definition, TokenTypeRegistry &types,
             const LexLimits &limits)
    : name_(name)
    , definition_(definition)
    , types_(&types)
    , limits_(limits)
    , highlighter_(std::make_unique<LineHighlighter>())
{
    const QString definition_name = definition.name();
    const QString base = name_component(definition_name);
    line_feed_type_ = types.intern(QLatin1String("linefeed") + key_separator + definition_name,
                                   base + QLatin1String(".LineFeed"), TokenCategory::None);
    unformatted_ = make_types(QLatin1String("unformatted") + key_separator + definition_name,
                              base + QLatin1String(".Unformatted"), TokenCategory::None, Split::Code);
    plain_type_ = types.intern(QLatin1String("unlexed") + key_separator + definition_name,
                               base + QLatin1String(".Unlexed"), TokenCategory::None);
    add_definition(definition);
    // Embedded languages report formats of their own definitions. Without types for these,
    // lex_line() would treat their pieces as unformatted code.
    const QVector<KSyntaxHighlighting::Definition> included = definition.includedDefinitions();
    for (const KSyntaxHighlighting::Definition &other : included)
        add_definition(other);
    highlighter_->setDefinition(definition);
}

Lexer::Lexer(const QString &name, TokenTypeRegistry &types)
    : name_(name)
    , types_(&types)
{
    // Line feeds, text and unlexed lines share a single type here. No LineHighlighter is made,
    // which is why end_state() and lex_line() ask is_plain_text() before they can reach
    // run_library().
    line_feed_type_ = types.intern(QStringLiteral("text"), QStringLiteral("Text"), TokenCategory::None);
    unformatted_.own = line_feed_type_;
    plain_type_ = line_feed_type_;
}

Lexer::~Lexer() = default;

Lexer::FormatTypes Lexer::make_types(const QString &key, const QString &base_name, TokenCategory category,
                                     Split split)
{
    FormatTypes result;
    result.split = split;
    result.own = types_->intern(key, base_name, category);
    const QString own_name = types_->full_name(result.own);  // a copy: interning may grow the registry
    const auto child = [&](const char *suffix, TokenCategory child_category) {
        return types_->intern(key + key_separator + QLatin1String(suffix),
                              own_name + QLatin1Char('.') + QLatin1String(suffix), child_category);
    };
    // Interns just the types the splitting will ask for. Symbols has no operator child because its
    // operators keep the format's own type, and Whole needs no children. A code format registered
    // as "C++.NormalText" gets "C++.NormalText.Operator" and three more.
    if (split == Split::Code) {
        result.name = child("Name", TokenCategory::Name);
        result.operator_type = child("Operator", TokenCategory::Operator);
        result.punctuation = child("Punctuation", TokenCategory::Punctuation);
        result.whitespace = child("Whitespace", TokenCategory::None);
    } else if (split == Split::Symbols) {
        result.punctuation = child("Punctuation", TokenCategory::Punctuation);
        result.whitespace = child("Whitespace", TokenCategory::None);
    }
    return result;
}

void Lexer::add_definition(const KSyntaxHighlighting::Definition &definition)
{
    const QString definition_name = definition.name();
    const QString base = name_component(definition_name) + QLatin1Char('.');
    const QVector<KSyntaxHighlighting::Format> formats = definition.formats();
    for (const KSyntaxHighlighting::Format &format : formats) {
        const int id = format.id();
        // The table is indexed by the library's format id, so it grows to the highest id met and
        // may have gaps; lex_line() takes an entry with a negative `own` as unknown.
        if (id >= by_format_id_.size())
            by_format_id_.resize(id + 1);
        const TokenCategory category = token_category::for_format(definition_name, format);
        // Formats in the normal style, with no category and no prose, are code and get split into
        // names, operators, punctuation and blanks. Operator formats only have brackets,
        // separators and blanks set apart. All others keep one type for the whole piece.
        Split split = Split::Whole;
        if (format.textStyle() == KSyntaxHighlighting::Theme::Normal && category == TokenCategory::None
            && !token_category::is_prose(definition_name, format))
            split = Split::Code;
        else if (category == TokenCategory::Operator)
            split = Split::Symbols;
        by_format_id_[id] = make_types(format_key(definition_name, format.name()),
                                       base + name_component(format.name()), category, split);
    }
}

int Lexer::type_of_format(const KSyntaxHighlighting::Format &format) const
{
    const int id = format.id();
    // Callers must expect -1, the answer for an id past the table's end.
    return id < by_format_id_.size() ? by_format_id_[id].own : -1;
}

namespace {


}  // namespace

bool Lexer::lexes(QStringView line, const LineState &start) const
{
    // An untracked start is enough to leave a line unlexed, and such a line ends untracked as
    // well. One line over a limit therefore leaves those after it plain, for as long as the states
    // are passed on.
    return start.is_tracked() && !code_points::more_than(line, limits_.max_line_length);
}

LineState Lexer::run_library(QStringView line, const LineState &start) const
{
    // Stays filled after the run, for lex_line() to read before the next call empties it.
    pieces_.clear();
    const QString repaired = without_lone_surrogates(line);
    // A null `repaired` means there was nothing to mend, and the line goes in without a copy.
    // Otherwise the view points into `repaired`, which has to live until the run is over.
    const KSyntaxHighlighting::State end
        = highlighter_->run(repaired.isNull() ? line : QStringView(repaired), start.lexer_state(), pieces_);
    // A state deeper than the limit is dropped here, so no line keeps it.
    return state_layout::context_depth(end) > limits_.max_context_depth ? LineState::untracked()
                                                                           : LineState(recent_states_.shared(end));
}

// Makes the same checks in the same order as lex_line(), so that a line gets the same end state
// from either. The library still runs in full; what is saved is the making of tokens.
LineState Lexer::end_state(QStringView line, const LineState &start) const
{
    if (is_plain_text())
        return LineState();
    if (!lexes(line, start))
        return LineState::untracked();
    return run_library(line, start);
}

// Whichever way a line takes, its tokens cover it from the first unit to the last, in order and
// without gaps or overlaps; an empty line has none.
LineLexResult Lexer::lex_line(QStringView line, const LineState &start) const
{
    LineLexResult result;
    const int size = int(line.size());
    if (is_plain_text()) {
        append_token(result.tokens, unformatted_.own, 0, size);
        return result;
    }
    if (!lexes(line, start)) {
        append_token(result.tokens, plain_type_, 0, size);
        result.end_state = LineState::untracked();
        return result;
    }
    // When the state comes back untracked for its depth, the pieces are still used: this line
    // keeps its tokens, and the plain ones begin with the next.
    result.end_state = run_library(line, start);
    result.tokens.reserve(int(pieces_.size()) * 2 + 1);
    // The library reports pieces in order; text it leaves out is plain code.
    int covered = 0;
    for (const LineHighlighter::Piece &piece : pieces_) {
        // Clips the piece to the line and to what is not covered yet. After a piece ending at 4,
        // one that starts at 2 with length 5 counts from 4 to 7, and one ending at 4 or before is
        // skipped. If the next starts at 9, the units from 7 to 9 become unformatted code.
        const int begin = qMax(piece.start, covered);
        const int end = qMin(piece.start + piece.length, size);
        if (end <= begin)
            continue;
        append_piece(line, covered, begin, unformatted_, result.tokens);
        // A format that got no types, because its id is past the table or its entry is empty, is
        // split like unformatted code instead of being lost.
        const bool known = piece.format_id < by_format_id_.size() && by_format_id_[piece.format_id].own >= 0;
        append_piece(line, begin, end, known ? by_format_id_[piece.format_id] : unformatted_, result.tokens);
        covered = end;
    }
    append_piece(line, covered, size, unformatted_, result.tokens);
    return result;
}

void Lexer::append_piece(QStringView line, int start, int end, const FormatTypes &types,
                         QVector<TokenSpan> &tokens) const
{
    // Pieces that touch leave an empty gap between them, which ends here.
    if (end <= start)
        return;
    switch (types.split) {
    case Split::Whole:
        append_token(tokens, types.own, start, end - start);
        break;
    case Split::Code:
        append_code(line, start, end, types, tokens);
        break;
    case Split::Symbols:
        // Brackets, separators and blanks apart from the operators.
        for (int i = start; i < end;) {
            // For "+= (" the runs are "+=" with the format's own type, the blank as whitespace and
            // "(" as punctuation.
            const CharClass run = symbol_class(line[i]);
            int j = i + 1;
            while (j < end && symbol_class(line[j]) == run)
                ++j;
            int type = types.own;
            if (run == CharClass::Punctuation)
                type = types.punctuation;
            else if (run == CharClass::Blank)
                type = types.whitespace;
            append_token(tokens, type, i, j - i);
            i = j;
        }
        break;
    }
}

void Lexer::append_code(QStringView line, int start, int end, const FormatTypes &types,
                        QVector<TokenSpan> &tokens) const
{
    // For "x1 = 3;" this gives the name "x1", a blank, the operator "=", a blank, "3" with the
    // format's own type and the punctuation ";".
    int i = start;
    while (i < end) {
        int units = 1;
        const CharClass first = class_of(code_point_at(line, i, end, units));
        // Starting past the first code point means each turn consumes at least one unit, so the
        // loop ends even on characters of no known class.
        int j = i + units;
        if (first == CharClass::IdentifierStart) {
            // Letters, digits, marks and connectors continue the name.
            while (j < end) {
                const CharClass next = class_of(code_point_at(line, j, end, units));
                if (next != CharClass::IdentifierStart && next != CharClass::Digit)
                    break;
                j += units;
            }
            append_token(tokens, types.name, i, j - i);
        } else {
            // A run of one class; digits outside a name count as plain text.
            const CharClass run = first == CharClass::Digit ? CharClass::Other : first;
            while (j < end) {
                // Digits and marks are folded into Other, as for the first character, so "3" and a
                // quote after it form one run. A letter still ends it: "2x" becomes plain "2" and
                // the name "x".
                CharClass next = class_of(code_point_at(line, j, end, units));
                if (next == CharClass::Digit)
                    next = CharClass::Other;
                if (next != run)
                    break;
                j += units;
            }
            int type = types.own;
            if (run == CharClass::Blank)
                type = types.whitespace;
            else if (run == CharClass::Operator)
                type = types.operator_type;
            else if (run == CharClass::Punctuation)
                type = types.punctuation;
            append_token(tokens, type, i, j - i);
        }
        i = j;
    }
}

QVector<LexedToken> Lexer::lex_all(const QString &text) const
{
    QVector<LexedToken> out;
    const QStringView all(text);
    // The first line starts from the default state, and each later one from the end state of the
    // line before it.
    LineState state;
    int line_start = 0;
    for (;;) {
        const int line_feed = int(text.indexOf(QLatin1Char('\n'), line_start));
        const int line_end = line_feed < 0 ? int(text.size()) : line_feed;
        // Token positions count from the start of their line, hence line_start is added back when
        // the text is cut out. Joined together, the tokens' texts give the whole input again.
        LineLexResult line = lex_line(all.mid(line_start, line_end - line_start), state);
        for (const TokenSpan &token : qAsConst(line.tokens))
            out.append({token.type, text.mid(line_start + token.start, token.length)});
        // Tested after lexing, so that a last line without a line feed is included. For "a\n"
        // there is one more turn, on an empty line that adds no token.
        if (line_feed < 0)
            break;
        out.append({line_feed_type_, QStringLiteral("\n")});
        state = line.end_state;
        line_start = line_feed + 1;
    }
    return out;
}
