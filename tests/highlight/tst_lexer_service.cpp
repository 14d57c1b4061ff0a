/*
 * Checks how names map to lexers, how the lexers cut text into typed tokens, and how those types
 * are named and coloured. The tests share one LexerService, ask it for a lexer by name, run whole
 * texts or single lines through that lexer, and look each token's type up in a registry for its
 * full name and colour key. Full names start with a definition's name and a dot, as in
 * "JavaScript.", which is how a test tells the languages mixed in one page apart. The registry
 * also maps a full name back to its number, and the last part of the naming test relies on that
 * round trip.
 */
#include <QtTest>

#include "highlight/lexer.h"
#include "highlight/lexer_service.h"

#include <KSyntaxHighlighting/Format>

#include <map>
#include <set>

class TestLexerService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modes_have_their_definitions_data();
    void modes_have_their_definitions();
    void other_names_fall_back_to_plain_text_data();
    void other_names_fall_back_to_plain_text();
    void html_lexes_embedded_script_and_style_data();
    void html_lexes_embedded_script_and_style();
    void type_names_are_distinct_per_definition_and_format();
    void plain_code_is_split_data();
    void plain_code_is_split();

private:
    // One service for the whole run: Qt Test calls the test functions, row by row, on a single
    // object. Lexers and types made in one test are still there in the next, so a test must not
    // assume a fresh service.
    LexerService service_;
};

void TestLexerService::modes_have_their_definitions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("definition");
    QTest::newRow("python") << "python" << "Python";
    QTest::newRow("javascript") << "javascript" << "JavaScript";
    QTest::newRow("html") << "html" << "HTML";
    QTest::newRow("c") << "c" << "C";
    QTest::newRow("cpp") << "cpp" << "C++";
}

void TestLexerService::modes_have_their_definitions()
{
    QFETCH(QString, mode);
    QFETCH(QString, definition);
    // Held by reference across the second lookup below, so a kept lexer has to stay at its address
    // while the service is asked again.
    const Lexer &lexer = service_.lexer_for(mode);
    QCOMPARE(lexer.name(), mode);
    QVERIFY(!lexer.is_plain_text());
    QCOMPARE(lexer.definition().name(), definition);
    QCOMPARE(&service_.lexer_for(mode), &lexer);  // made once, then kept
}

void TestLexerService::other_names_fall_back_to_plain_text_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("text") << "text";
    QTest::newRow("unknown") << "cobol";
    QTest::newRow("empty") << "";
    // Lookup goes by the mode's exact spelling: neither the capital in "Python" nor the trailing
    // blank in the next row is forgiven.
    QTest::newRow("definition name, not a mode") << "Python";
    QTest::newRow("mode with blank") << "python ";
}

void TestLexerService::other_names_fall_back_to_plain_text()
{
    QFETCH(QString, name);
    const Lexer &lexer = service_.lexer_for(name);
    QCOMPARE(lexer.name(), QStringLiteral("text"));
    QVERIFY(lexer.is_plain_text());
    // Compares addresses: an unknown name must yield the very lexer that "text" yields, not a
    // second plain one made under that name.
    QCOMPARE(&lexer, &service_.lexer_for(QStringLiteral("text")));

    // A Python keyword, a string and two comment styles, which a real definition would colour.
    // Here they must all come out alike, line feeds included.
    const QString input = QStringLiteral("def f(x):\n    return \"a\" # b\n\n/* c */");
    const QVector<LexedToken> tokens = lexer.lex_all(input);
    // Joining the tokens must give the input back, so the lexer may neither drop nor repeat a
    // character, and the empty third line still contributes its line feed.
    QString joined;
    for (const LexedToken &token : tokens) {
        QCOMPARE(lexer.token_types().full_name(token.type), QStringLiteral("Text"));
        QCOMPARE(lexer.token_types().colour_key(token.type), QStringLiteral("default"));
        joined += token.text;
    }
    QCOMPARE(joined, input);
    // Each line whole, each line feed on its own: 3 non-empty lines, 3 line feeds.
    QCOMPARE(tokens.size(), 6);
}

void TestLexerService::html_lexes_embedded_script_and_style_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("name_prefix");
    QTest::addColumn<QString>("colour_key");

    const QString page = QStringLiteral("<p>x</p>\n<script>\nconst n = 'one'; // two\n</script>\n"
                                        "<style>\np.note { color: #fff; } /* three */\n</style>\n<b>four</b>\n");
    // The dot in the prefix closes the definition's name, so a definition whose name merely begins
    // with "JavaScript" would not pass.
    QTest::newRow("script keyword") << page << "const" << "JavaScript." << "keyword";
    QTest::newRow("script string") << page << "'one'" << "JavaScript." << "string";
    QTest::newRow("script comment") << page << "// two" << "JavaScript." << "comment";
    QTest::newRow("style property") << page << "color" << "CSS." << "keyword";
    QTest::newRow("style comment") << page << "/* three */" << "CSS." << "comment";
    // The script holds no brace, so the first "{" of the page is the one in the style rule. The
    // test looks at the first match alone, so a brace added to the script would change what this
    // row checks.
    QTest::newRow("style punctuation") << page << "{" << "CSS." << "punctuation";
    // Shows that the lexer has left both embedded languages again: a state stuck in CSS would give
    // "<b>" another prefix.
    QTest::newRow("tag after script and style") << page << "<b>" << "HTML." << "keyword";
    // The same switch with no line end to help: into the script and out of it within one line.
    QTest::newRow("script on one line")
        << QStringLiteral("<script>let s = \"x\";</script><i>y</i>\n") << "let" << "JavaScript." << "keyword";
    QTest::newRow("tag after one-line script")
        << QStringLiteral("<script>let s = \"x\";</script> <i>y</i>\n") << "<i>" << "HTML." << "keyword";
}

void TestLexerService::html_lexes_embedded_script_and_style()
{
    QFETCH(QString, html);
    QFETCH(QString, token);
    QFETCH(QString, name_prefix);
    QFETCH(QString, colour_key);
    const Lexer &lexer = service_.lexer_for(QStringLiteral("html"));
    const TokenTypeRegistry &types = lexer.token_types();
    // The first token whose text equals the wanted one decides the row; later ones are not looked
    // at.
    for (const LexedToken &lexed : lexer.lex_all(html)) {
        if (lexed.text != token)
            continue;
        QVERIFY2(types.full_name(lexed.type).startsWith(name_prefix), qPrintable(types.full_name(lexed.type)));
        QCOMPARE(types.colour_key(lexed.type), colour_key);
        return;
    }
    // Reached when no token has exactly that text, for instance because the lexer joined it with
    // its neighbours.
    QFAIL(qPrintable("no token \"" + token + "\""));
}

// Every (definition, format) pair that any lexer can meet has its own type,
// the same type from every lexer that reaches it (JavaScript alone and
// inside HTML), and every type's full name differs from every other's.
void TestLexerService::type_names_are_distinct_per_definition_and_format()
{
    // The type first seen for a pair, kept over all modes so that later lexers are checked against
    // it.
    std::map<std::pair<QString, QString>, int> type_of_pair;
    for (const char *mode : {"python", "javascript", "html", "c", "cpp", "text"}) {
        const Lexer &lexer = service_.lexer_for(QString::fromLatin1(mode));
        // Plain text has no definition whose formats could be walked.
        if (lexer.is_plain_text())
            continue;
        // The library's list leaves out the definition it is asked of, hence the prepend on the
        // next line. For "html" the list brings in the embedded languages, so JavaScript's formats
        // are met a second time here.
        QVector<KSyntaxHighlighting::Definition> definitions = lexer.definition().includedDefinitions();
        definitions.prepend(lexer.definition());
        for (const KSyntaxHighlighting::Definition &definition : qAsConst(definitions)) {
            const QVector<KSyntaxHighlighting::Format> formats = definition.formats();
            for (const KSyntaxHighlighting::Format &format : formats) {
                const int type = lexer.type_of_format(format);
                QVERIFY2(type >= 0, qPrintable(definition.name() + "/" + format.name()));
                // emplace() leaves an existing entry alone and returns it. On the first meeting
                // the comparison below is trivially true; on a later one it sets the earlier type
                // against this lexer's.
                const auto inserted = type_of_pair.emplace(std::make_pair(definition.name(), format.name()), type);
                QCOMPARE(inserted.first->second, type);
            }
        }
    }
    std::set<int> distinct_types;
    for (const auto &entry : type_of_pair)
        distinct_types.insert(entry.second);
    // Two pairs sharing a type would collapse into one entry of the set and make it smaller than
    // the map.
    QCOMPARE(distinct_types.size(), type_of_pair.size());

    const TokenTypeRegistry &types = service_.token_types();
    QSet<QString> names;
    // Type numbers run from 0 without gaps, so counting up to size() visits the whole registry.
    for (int id = 0; id < types.size(); ++id) {
        QVERIFY2(!names.contains(types.full_name(id)), qPrintable(types.full_name(id)));
        names.insert(types.full_name(id));
        QCOMPARE(types.find(types.full_name(id)), id);
    }
    QVERIFY(types.size() > int(type_of_pair.size()));  // plus line feeds and the split kinds
}

void TestLexerService::plain_code_is_split_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");  // "text|colour key" per token, blanks left out

    QTest::newRow("python call") << "python" << "x = foo(a, b.c)"
                                 << QStringList{"x|name",  "=|operator", "foo|name",    "(|punctuation",
                                                "a|name",  ",|punctuation", "b|name",   ".|punctuation",
                                                "c|name", ")|punctuation"};
    // U+20BB7 lies outside the 16-bit range and takes two QChars. A splitter that judged single
    // QChars would cut the name at the surrogate pair, while here it must stay whole with the "x1"
    // after it.
    QTest::newRow("unicode names") << "python" << QString::fromUcs4(U"名前 = \U00020BB7x1")
                                   << QStringList{"名前|name", "=|operator", QString::fromUcs4(U"\U00020BB7x1|name")};
    QTest::newRow("c operators and brackets")
        << "c" << "a[i] += *p;" << QStringList{"a|name", "[|punctuation", "i|name", "]|punctuation", "+=|operator",
                                               "*|operator", "p|name", ";|punctuation"};
    // Punctuation marks side by side form one token, "()", whereas the brackets of the Python call
    // come out singly because names stand between them.
    QTest::newRow("javascript dollar name") << "javascript" << "$el.hide()"
                                            << QStringList{"$el|name", ".|punctuation", "hide|name", "()|punctuation"};
    // Splitting is for code: the comma in prose is not cut off, and the text keeps the default
    // colour.
    QTest::newRow("html prose stays whole") << "html" << "<p>Hi, you</p>"
                                            << QStringList{"<p>|keyword", "Hi, you|default", "</p>|keyword"};
}

void TestLexerService::plain_code_is_split()
{
    QFETCH(QString, mode);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    const Lexer &lexer = service_.lexer_for(mode);
    // A default LineState stands for the start of a text, so each row is lexed with nothing
    // carried over.
    const LineLexResult result = lexer.lex_line(line, LineState());
    QStringList actual;
    for (const TokenSpan &span : result.tokens) {
        const QString text = line.mid(span.start, span.length);
        // Blanks are checked here, by the ending of their type's name, and then skipped, which
        // keeps the expected lists short without letting a blank pass under another type.
        if (text.trimmed().isEmpty()) {
            QVERIFY(lexer.token_types().full_name(span.type).endsWith(QLatin1String(".Whitespace")));
            continue;
        }
        actual << text + QLatin1Char('|') + lexer.token_types().colour_key(span.type);
    }
    QCOMPARE(actual, expected);
}

// Needs no window system, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLexerService)
#include "tst_lexer_service.moc"
