#include <QtTest>

#include "highlight/language_modes.h"
#include "highlight/lexer.h"
#include "highlight/lexer_service.h"
#include "support/file_helpers.h"
#include "support/system_sample.h"

#include <KSyntaxHighlighting/Repository>

#include <QRandomGenerator>

#include <climits>
#include <memory>

// Set to a non-empty value to rewrite the golden files from the current
// lexer output (then read the diff before committing it).
static const char update_golden_variable[] = "HEKIKEN_UPDATE_GOLDEN";

class TestLexer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void golden_tokens_data();
    void golden_tokens();
    void every_lexer_mode_has_a_golden_input();
    void tokens_join_to_input_data();
    void tokens_join_to_input();
    void lines_tile_without_gaps_data();
    void lines_tile_without_gaps();
    void incremental_relex_matches_full_relex_data();
    void incremental_relex_matches_full_relex();
    void long_lines_are_exact_or_plain_data();
    void long_lines_are_exact_or_plain();
    void nesting_is_exact_or_plain_data();
    void nesting_is_exact_or_plain();

private:
    LexerService service_;
};

namespace {

using test_files::read_text;

// Tab, line feed, carriage return, backslash and other control characters
// written as escapes, so one token is one line of the golden file.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QStringList golden_lines(const Lexer &lexer, const QString &text)
{
    const TokenTypeRegistry &types = lexer.token_types();
    QStringList lines;
    for (const LexedToken &token : lexer.lex_all(text))
        lines << types.colour_key(token.type) + QLatin1Char('\t') + types.full_name(token.type) + QLatin1Char('\t')
                     + escaped(token.text);
    return lines;
}

// The lines of `text` as the editor's blocks see them: split at each line
// feed, so a text of N line feeds has N + 1 lines.
QStringList split_lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

int line_feeds_in(QStringView text)
{
    return int(std::count(text.begin(), text.end(), QLatin1Char('\n')));
}

bool same_spans(const QVector<TokenSpan> &a, const QVector<TokenSpan> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TokenSpan &x, const TokenSpan &y) {
        return x.type == y.type && x.start == y.start && x.length == y.length;
    });
}

// A lexer of one definition with the editor's limits, and the same lexer
// without any: the reference of lexing every line whole from its true
// state, however long the line or deep the nesting. Both share one
// registry, so their type ids compare.
struct LimitedAndWhole {
    KSyntaxHighlighting::Repository repository;
    TokenTypeRegistry types;
    std::unique_ptr<Lexer> limited;
    std::unique_ptr<Lexer> whole;

    explicit LimitedAndWhole(const QString &definition_name)
    {
        const KSyntaxHighlighting::Definition definition = repository.definitionForName(definition_name);
        limited = std::make_unique<Lexer>(definition_name, definition, types);
        whole = std::make_unique<Lexer>(definition_name, definition, types, LexLimits{INT_MAX, INT_MAX});
    }

    bool is_plain(const QVector<TokenSpan> &tokens, int size) const
    {
        return same_spans(tokens, {{limited->plain_type(), 0, size}});
    }
};

// `text` repeated until it is `length` code points long.
QString filled(const QString &text, int length)
{
    QString out;
    while (out.size() < length)
        out += text;
    out.truncate(length);
    return out;
}

// Code points of `text` (a surrogate pair counts once).
int code_points(const QString &text)
{
    return int(text.toUcs4().size());
}

}  // namespace

void TestLexer::golden_tokens_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("golden");
    // One input per language, named after its mode ("python.py"); its
    // tokens are kept beside it ("python.golden").
    const QDir dir(QStringLiteral(TEST_DATA_DIR "/lexer"));
    for (const QFileInfo &input : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (input.suffix() == QLatin1String("golden"))
            continue;
        const QString mode = input.completeBaseName();
        QTest::newRow(qPrintable(mode)) << mode << input.filePath()
                                        << dir.filePath(mode + QStringLiteral(".golden"));
    }
}

void TestLexer::every_lexer_mode_has_a_golden_input()
{
    const QDir dir(QStringLiteral(TEST_DATA_DIR "/lexer"));
    for (const LanguageMode &mode : language_modes::all()) {
        if (!mode.has_lexer())
            continue;
        const QStringList inputs = dir.entryList({mode.name + QStringLiteral(".*")}, QDir::Files);
        QVERIFY2(inputs.contains(mode.name + QStringLiteral(".golden")) && inputs.size() == 2,
                 qPrintable(mode.name + " needs one input and its .golden file in tests/data/lexer"));
        // The lexer must be the mode's own, not the plain-text stand-in.
        QVERIFY2(!service_.lexer_for(mode.name).is_plain_text(), qPrintable(mode.name + " has no lexer"));
    }
}

void TestLexer::golden_tokens()
{
    QFETCH(QString, mode);
    QFETCH(QString, source);
    QFETCH(QString, golden);
    const QString text = read_text(source);
    QVERIFY2(!text.isEmpty(), qPrintable(source));
    const QStringList actual = golden_lines(service_.lexer_for(mode), text);

    if (!qEnvironmentVariableIsEmpty(update_golden_variable)) {
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    const QString golden_text = read_text(golden);
    QVERIFY2(golden_text.endsWith(QLatin1Char('\n')), qPrintable(golden + " is missing or lacks its final line feed"));
    const QStringList expected = golden_text.chopped(1).split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QVERIFY2(actual[i] == expected[i],
                 qPrintable(QStringLiteral("token %1: got \"%2\", golden \"%3\"").arg(i).arg(actual[i], expected[i])));
    QCOMPARE(actual.size(), expected.size());
}

void TestLexer::tokens_join_to_input_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");

    const QString long_line = QStringLiteral("x = [a + b, 'c', 1.5] # ").repeated(4000);
    const QVector<QPair<const char *, QString>> inputs = {
        {"empty", QString()},
        {"only line feed", QStringLiteral("\n")},
        {"only line feeds", QStringLiteral("\n\n\n")},
        {"no final line feed", QStringLiteral("x = 1")},
        {"leading empty lines", QStringLiteral("\n\nint x = 1;\n")},
        {"non-BMP", QString::fromUcs4(U"s = '\U0001F600\U00020BB7' # \U0001F600\n\U00020BB7 = 1\n")},
        {"NUL byte", QString::fromUtf16(u"a\0b = \"\0\"\n", 10)},
        {"carriage return", QStringLiteral("a = 1\r\nb = 2\r\n")},
        {"lone surrogate", QString::fromUtf16(u"x = \xD800\n\xDC00y\n")},
        {"ideographic space", QStringLiteral("名前\u3000= 「値」\t\n")},
        {"very long line", long_line + QLatin1Char('\n')},
        {"unterminated string", QStringLiteral("s = \"abc\nt = 'x\n")},
        {"unterminated triple quote", QStringLiteral("s = \"\"\"abc\n\ndef f(): pass\n")},
        {"unterminated comment", QStringLiteral("/* abc\n<!-- x\nint y;")},
        {"unterminated tag", QStringLiteral("<script>let a = `x${\n<style>p {\n")},
    };
    for (const char *mode : {"python", "javascript", "html", "c", "cpp", "text"})
        for (const auto &input : inputs)
            QTest::newRow(QByteArray(mode).append('/').append(input.first).constData())
                << QString::fromLatin1(mode) << input.second;
}

void TestLexer::tokens_join_to_input()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    const Lexer &lexer = service_.lexer_for(mode);
    const QVector<LexedToken> tokens = lexer.lex_all(text);
    QString joined;
    int line_feeds = 0;
    for (const LexedToken &token : tokens) {
        QVERIFY2(!token.text.isEmpty(), "empty tokens are dropped");
        QVERIFY(token.type >= 0 && token.type < lexer.token_types().size());
        if (token.text.contains(QLatin1Char('\n'))) {
            QCOMPARE(token.text, QStringLiteral("\n"));
            QCOMPARE(token.type, lexer.line_feed_type());
            ++line_feeds;
        }
        joined += token.text;
    }
    QCOMPARE(joined, text);
    QCOMPARE(line_feeds, line_feeds_in(text));
}

void TestLexer::lines_tile_without_gaps_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("path");
    const QString dir = QStringLiteral(TEST_DATA_DIR "/lexer/");
    QTest::newRow("python") << "python" << dir + "python.py";
    QTest::newRow("javascript") << "javascript" << dir + "javascript.js";
    QTest::newRow("html") << "html" << dir + "html.html";
    QTest::newRow("c") << "c" << dir + "c.c";
    QTest::newRow("cpp") << "cpp" << dir + "cpp.cpp";
    QTest::newRow("text") << "text" << dir + "cpp.cpp";
}

// Each line's spans start at 0, follow each other without gap or overlap,
// end at the line's end, are never empty and never two neighbours of one
// type (neighbours of one type are merged). Asked for the end state alone,
// the lexer gives the same state.
void TestLexer::lines_tile_without_gaps()
{
    QFETCH(QString, mode);
    QFETCH(QString, path);
    const Lexer &lexer = service_.lexer_for(mode);
    LineState state;
    for (const QString &line : split_lines(read_text(path))) {
        const LineLexResult result = lexer.lex_line(line, state);
        int position = 0;
        int previous_type = -1;
        for (const TokenSpan &span : result.tokens) {
            QCOMPARE(span.start, position);
            QVERIFY(span.length > 0);
            QVERIFY(span.type != previous_type);
            position += span.length;
            previous_type = span.type;
        }
        QCOMPARE(position, int(line.size()));
        QVERIFY(lexer.end_state(line, state) == result.end_state);
        state = result.end_state;
    }
}

void TestLexer::incremental_relex_matches_full_relex_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("path");  // a system sample's pattern, or a file of the test data
    QTest::addColumn<QStringList>("insertions");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("copies");  // small samples are repeated for more lines

    const QStringList common = {"\n", "\"", "'", "(", ")", "{", "}", "\\", "x", "  ", "\n\n", "# ", "word"};
    const QStringList python = common + QStringList{"\"\"\"", "'''", "f\"{", "#", "def ", "r'", "\"\"\"\n"};
    const QStringList c_like = common + QStringList{"/*", "*/", "//", "#if 0\n", "#endif\n", "'", "R\"(", ")\"",
                                                    "/**", "\\\n"};
    const QStringList web = common + QStringList{"/*", "*/", "`", "${", "<!--", "-->", "<script>", "</script>",
                                                 "<style>", "</style>", "/", "<p class=\""};
    QTest::newRow("python textwrap.py") << "python" << "/usr/lib/python3.*/textwrap.py" << python << 11u << 1;
    QTest::newRow("c stdio.h") << "c" << "/usr/include/stdio.h" << c_like << 12u << 1;
    QTest::newRow("cpp optional") << "cpp" << "/usr/include/c++/[0-9]*/optional" << c_like << 13u << 1;
    QTest::newRow("javascript sample")
        << "javascript" << QStringLiteral(TEST_DATA_DIR "/lexer/javascript.js") << web << 14u << 8;
    QTest::newRow("html sample") << "html" << QStringLiteral(TEST_DATA_DIR "/lexer/html.html") << web << 15u << 8;
}

// What the incremental highlighter relies on: after an edit, re-lexing from
// the first changed line and stopping at the first line after the edit whose
// end state equals its stored end state gives exactly the tokens of a
// re-lex from scratch.
void TestLexer::incremental_relex_matches_full_relex()
{
    QFETCH(QString, mode);
    QFETCH(QString, path);
    QFETCH(QStringList, insertions);
    QFETCH(quint32, seed);
    QFETCH(int, copies);
    const SystemSample sample(path);
    SKIP_UNLESS_PRESENT(sample);
    const QString file_text = read_text(sample.path());
    QVERIFY2(!file_text.isEmpty(), qPrintable(sample.path()));
    QString text = file_text.repeated(copies);
    const Lexer &lexer = service_.lexer_for(mode);

    struct Line {
        QString text;
        LineState end_state;
        QVector<TokenSpan> tokens;
    };
    const auto as_tokens = [&](const QVector<Line> &lines) {
        QVector<LexedToken> tokens;
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                tokens.append({lexer.line_feed_type(), QStringLiteral("\n")});
            for (const TokenSpan &span : lines[i].tokens)
                tokens.append({span.type, lines[i].text.mid(span.start, span.length)});
        }
        return tokens;
    };
    const auto same = [](const QVector<LexedToken> &a, const QVector<LexedToken> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LexedToken &x, const LexedToken &y) {
            return x.type == y.type && x.text == y.text;
        });
    };

    // Line by line with the states carried equals the whole-text lex.
    QVector<Line> lines;
    LineState state;
    for (const QString &line_text : split_lines(text)) {
        LineLexResult result = lexer.lex_line(line_text, state);
        state = result.end_state;
        lines.append({line_text, result.end_state, result.tokens});
    }
    QVERIFY(same(as_tokens(lines), lexer.lex_all(text)));

    QRandomGenerator random(seed);
    const int edits = 300;
    int settled_edits = 0;
    for (int edit = 0; edit < edits; ++edit) {
        const int position = random.bounded(int(text.size()) + 1);
        const int removed = random.bounded(3) == 0 ? qMin(random.bounded(12), int(text.size()) - position) : 0;
        const QString inserted = random.bounded(5) == 0 ? QString() : insertions[random.bounded(insertions.size())];
        const QString context = QStringLiteral("edit %1 at %2: removed %3, inserted \"%4\"")
                                    .arg(edit)
                                    .arg(position)
                                    .arg(removed)
                                    .arg(inserted);

        // The lines the edit touches are replaced; the lines after keep
        // their text, tokens and stored end states, as the editor's blocks do.
        const QStringView before(text);
        const int first = line_feeds_in(before.left(position));
        const int last = first + line_feeds_in(before.mid(position, removed));
        text.replace(position, removed, inserted);
        const int line_start = first == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1;
        const QStringList touched = text.mid(line_start).split(QLatin1Char('\n')).mid(0, 1 + line_feeds_in(inserted));
        QVector<Line> replacement;
        for (const QString &line_text : touched)
            replacement.append({line_text, LineState(), {}});
        lines.remove(first, last - first + 1);
        for (int i = 0; i < replacement.size(); ++i)
            lines.insert(first + i, replacement[i]);

        LineState carried = first == 0 ? LineState() : lines[first - 1].end_state;
        for (int i = first; i < lines.size(); ++i) {
            LineLexResult result = lexer.lex_line(lines[i].text, carried);
            const bool past_edit = i >= first + replacement.size();
            const bool settled = past_edit && result.end_state == lines[i].end_state;
            lines[i].tokens = result.tokens;
            lines[i].end_state = result.end_state;
            carried = result.end_state;
            if (settled) {
                settled_edits += i + 1 < lines.size();
                break;
            }
        }
        QVERIFY2(same(as_tokens(lines), lexer.lex_all(text)), qPrintable(context));
    }
    // The states must actually compare equal, or every edit re-lexes to the
    // end and the comparison above proves nothing about stopping early.
    QVERIFY2(settled_edits * 2 > edits,
             qPrintable(QStringLiteral("%1 of %2 edits stopped early").arg(settled_edits).arg(edits)));
}

void TestLexer::long_lines_are_exact_or_plain_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("lexed");
    // The category of the last character's token when lexed, or -1 when the
    // row does not say.
    QTest::addColumn<int>("last_category");

    const int limit = LexLimits().max_line_length;
    const QString words = QStringLiteral("lorem ipsum, dolor (sit) amet; ");
    const QString code = QStringLiteral("var a=function(b,c){if(!b)return c*2;return/x+/g.test(\"s\")?c:`t${c}`};");
    const QString astral = QStringLiteral("\U0001F600");  // one code point, two UTF-16 units
    const int comment = int(TokenCategory::Comment);
    const int string = int(TokenCategory::String);

    QTest::newRow("python comment over 8,192") << "Python" << filled("# " + words, 10000) << true << comment;
    QTest::newRow("python comment at the limit") << "Python" << filled("# " + words, limit) << true << comment;
    QTest::newRow("python comment past the limit") << "Python" << filled("# " + words, limit + 1) << false << -1;
    QTest::newRow("python string at the limit")
        << "Python" << filled("s = '" + words, limit - 1) + "'" << true << string;
    QTest::newRow("python string past the limit")
        << "Python" << filled("s = '" + words, limit) + "'" << false << -1;
    QTest::newRow("python astral comment at the limit")
        << "Python" << "#" + astral.repeated(limit - 1) << true << comment;
    QTest::newRow("python astral comment past the limit")
        << "Python" << "#" + astral.repeated(limit) << false << -1;
    QTest::newRow("javascript code over 8,192") << "JavaScript" << filled(code, 8193) << true << -1;
    QTest::newRow("javascript code just under the limit") << "JavaScript" << filled(code, limit - 1) << true << -1;
    QTest::newRow("javascript code past the limit") << "JavaScript" << filled(code, limit + 1) << false << -1;
    QTest::newRow("javascript string over 8,192")
        << "JavaScript" << filled("s = \"" + words, 12000) + "\";" << true << -1;
    QTest::newRow("c block comment far past the limit")
        << "C" << filled("/* " + words, 3 * limit) + "*/" << false << -1;
}

// A long line is lexed whole, as the library would colour it in one go, or
// left plain: one token of the plain type, and the lines after it plain
// too, since their start state is not known. Never a colour of a cut.
void TestLexer::long_lines_are_exact_or_plain()
{
    QFETCH(QString, definition);
    QFETCH(QString, line);
    QFETCH(bool, lexed);
    QFETCH(int, last_category);
    QCOMPARE(code_points(line) <= LexLimits().max_line_length, lexed);
    const LimitedAndWhole lexers(definition);
    const LineLexResult result = lexers.limited->lex_line(line, LineState());
    QVERIFY(lexers.limited->end_state(line, LineState()) == result.end_state);
    const QString next_line = QStringLiteral("x = 1");
    const LineLexResult next = lexers.limited->lex_line(next_line, result.end_state);

    if (!lexed) {
        QVERIFY(lexers.is_plain(result.tokens, int(line.size())));
        QCOMPARE(lexers.types.category(lexers.limited->plain_type()), TokenCategory::None);
        QVERIFY(!result.end_state.is_tracked());
        QVERIFY(lexers.is_plain(next.tokens, int(next_line.size())));
        return;
    }
    const LineLexResult reference = lexers.whole->lex_line(line, LineState());
    QVERIFY2(same_spans(result.tokens, reference.tokens), "the line's tokens differ from lexing it whole");
    QVERIFY(result.end_state == reference.end_state);
    QVERIFY(same_spans(next.tokens, lexers.whole->lex_line(next_line, reference.end_state).tokens));
    if (last_category >= 0)
        QCOMPARE(int(lexers.types.category(result.tokens.last().type)), last_category);
}

void TestLexer::nesting_is_exact_or_plain_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("first");   // a line before the nesting
    QTest::addColumn<QString>("opener");  // a line one level deeper
    QTest::addColumn<QString>("closer");  // a line one level back
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("past_limit");  // whether lines are expected plain

    QTest::newRow("python parentheses 999 deep") << "Python" << "x = 1" << "(" << ")" << 999 << false;
    QTest::newRow("python f-string braces 999 deep") << "Python" << "x = 1" << "f\"{" << "}\"" << 999 << false;
    QTest::newRow("javascript braces 999 deep") << "JavaScript" << "let x;" << "{" << "}" << 999 << false;
    QTest::newRow("javascript template substitutions 999 deep")
        << "JavaScript" << "let x;" << "`${" << "}`" << 999 << false;
    QTest::newRow("c #if 0 999 deep") << "C" << "int x;" << "#if 0" << "#endif" << 999 << false;
    QTest::newRow("html script braces 999 deep") << "HTML" << "<script>" << "{" << "}" << 999 << false;
    QTest::newRow("python parentheses past the limit") << "Python" << "x = 1" << "(" << ")" << 2100 << true;
    QTest::newRow("javascript template substitutions past the limit")
        << "JavaScript" << "let x;" << "`${" << "}`" << 1100 << true;
}

// Nested lines, then lines that close every level, then code: each line's
// tokens are those of lexing everything from the start without limits, or
// plain. Under 1,000 levels no line is plain; past the lexer's depth limit
// some are.
void TestLexer::nesting_is_exact_or_plain()
{
    QFETCH(QString, definition);
    QFETCH(QString, first);
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    QFETCH(int, levels);
    QFETCH(bool, past_limit);
    const LimitedAndWhole lexers(definition);
    QStringList lines{first};
    for (int i = 0; i < levels; ++i)
        lines << opener;
    lines << first;
    for (int i = 0; i < levels; ++i)
        lines << closer;
    lines << first;

    LineState limited_state;
    LineState whole_state;
    int plain_lines = 0;
    int deepest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const LineLexResult limited = lexers.limited->lex_line(lines[i], limited_state);
        const LineLexResult whole = lexers.whole->lex_line(lines[i], whole_state);
        if (lexers.is_plain(limited.tokens, int(lines[i].size())) && !limited_state.is_tracked()) {
            ++plain_lines;
        } else {
            QVERIFY2(same_spans(limited.tokens, whole.tokens),
                     qPrintable(QStringLiteral("line %1 \"%2\" is neither exact nor plain").arg(i).arg(lines[i])));
            QVERIFY2(!limited.end_state.is_tracked() || limited.end_state == whole.end_state,
                     qPrintable(QStringLiteral("line %1 ends in another state").arg(i)));
        }
        deepest = qMax(deepest, limited.end_state.context_depth());
        limited_state = limited.end_state;
        whole_state = whole.end_state;
    }
    QVERIFY(deepest <= lexers.limited->limits().max_context_depth);
    if (past_limit)
        QVERIFY2(plain_lines > 0, "the nesting never reached the limit");
    else
        QCOMPARE(plain_lines, 0);
}

QTEST_GUILESS_MAIN(TestLexer)
#include "tst_lexer.moc"
