#include <QtTest>

#include <QPlainTextDocumentLayout>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <set>

#include "colour/colour_table.h"
#include "colour/default_colours.h"
#include "colour/theme_colours.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/lexer.h"
#include "highlight/lexer_service.h"
#include "highlight/marked_text.h"
#include "highlight/moving_ranges.h"
#include "highlight/syntax_tags.h"
#include "highlight/tag_table.h"
#include "support/file_helpers.h"
#include "support/format_texts.h"
#include "support/system_sample.h"

// The incremental highlighter against a whole-buffer pass: random edits on
// real source files, and after each batch of edits the formats of every line
// compared with those of a fresh document coloured from scratch, and the kept
// tokens with the lexer's own chain of lines from the initial state.
namespace {

// Small, so that most of a file lies past it and the deferred path is used.
constexpr int kEagerLimit = 30;
constexpr int kScreenLines = 40;
constexpr int kFormattedLinesKept = 3 * kScreenLines;

using test_files::read_text;

QString first_lines(const QString &text, int count)
{
    return text.section(QLatin1Char('\n'), 0, count - 1);
}

// The colours a format sets: the foreground and background, unset or not.
bool same_colours(const QTextCharFormat &a, const QTextCharFormat &b)
{
    for (const int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush)}) {
        if (a.hasProperty(property) != b.hasProperty(property)
            || (a.hasProperty(property) && a.brushProperty(property) != b.brushProperty(property)))
            return false;
    }
    return true;
}

bool same_formats(const QTextBlock &a, const QTextBlock &b)
{
    const QVector<QTextLayout::FormatRange> x = a.layout()->formats();
    const QVector<QTextLayout::FormatRange> y = b.layout()->formats();
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i].start != y[i].start || x[i].length != y[i].length || !same_colours(x[i].format, y[i].format))
            return false;
    }
    return true;
}

bool same_tokens(const QVector<TokenSpan> &a, const QVector<TokenSpan> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TokenSpan &x, const TokenSpan &y) {
        return x.type == y.type && x.start == y.start && x.length == y.length;
    });
}

QStringList tokens_text(const QVector<TokenSpan> &tokens)
{
    QStringList out;
    for (const TokenSpan &token : tokens)
        out << QStringLiteral("%1+%2:%3").arg(token.start).arg(token.length).arg(token.type);
    return out;
}

// A document as the editor's text area has it: plain-text layout, undo on.
std::unique_ptr<QTextDocument> make_document(const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setPlainText(text);
    return document;
}

// The tag styles and the token colours as the editor has them in the dark
// theme, and the syntax tags over them.
struct Styles
{
    TagTable tags;
    LexerService service;
    ColourTable syntax_colours = default_colours::syntax_colors();
    SyntaxTags syntax{tags, [this](int type) { return service.token_types().full_name(type); },
                      [this](int type) {
                          return QColor(syntax_colours.value(QStringLiteral("dark"),
                                                             service.token_types().colour_key(type)));
                      }};

    Styles()
    {
        const ThemeColours fixed = ThemeColours::for_theme(QStringLiteral("dark"));
        const ColourTable zenkaku = default_colours::zenkaku_colors();
        const ColourTable text_mode = default_colours::text_mode_colors();
        tags.set_selection_style(fixed.selection_style());
        tags.configure(QStringLiteral("zenkaku"), {QColor(zenkaku.value("dark", "foreground")),
                                                   QColor(zenkaku.value("dark", "background"))});
        for (const QString &key : text_mode.keys())
            tags.configure(key, {QColor(text_mode.value("dark", key)), std::nullopt});
        tags.configure(QStringLiteral("highlight"), fixed.highlight);
        tags.configure(QStringLiteral("search_current"), fixed.search_current);
        tags.configure(QStringLiteral("whitespace_half"), fixed.whitespace_half);
        tags.configure(QStringLiteral("whitespace_tab"), fixed.whitespace_tab);
        tags.configure(QStringLiteral("whitespace_zenkaku"), fixed.whitespace_zenkaku);
    }
};

// `text` in a document under a highlighter of `lexer`, every line lexed and
// coloured.
struct HighlightedDocument
{
    std::unique_ptr<QTextDocument> document = make_document(QString());
    QObject owner;
    BufferHighlighter *highlighter;

    HighlightedDocument(Styles &styles, const Lexer &lexer, const QString &text)
        : highlighter(new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner))
    {
        highlighter->set_lexer(&lexer);
        document->setPlainText(text);
        highlighter->ensure_all();
    }
};

// Pieces whose insertion or removal changes the lexer state of what
// follows, and characters the editor must count and colour right.
const QStringList kSnippets = {
    QStringLiteral("\"\"\""), QStringLiteral("'''"),   QStringLiteral("/*"),       QStringLiteral("*/"),
    QStringLiteral("<!--"),   QStringLiteral("-->"),   QStringLiteral("<script>"), QStringLiteral("</script>"),
    QStringLiteral("<style>"), QStringLiteral("\""),   QStringLiteral("'"),        QStringLiteral("`"),
    QStringLiteral("\n"),     QStringLiteral("\n\n"),  QStringLiteral("#"),        QStringLiteral("//"),
    QStringLiteral("\\"),     QStringLiteral("{"),     QStringLiteral("}"),        QStringLiteral(" \t "),
    QStringLiteral("日本語のテキスト"), QStringLiteral("全角　空白"), QStringLiteral("ｶﾀｶﾅ"),
    QStringLiteral("x = \U0001F600 + \U00020BB7"), QStringLiteral("def f():\n    return 1\n"),
    QStringLiteral("#include <x>\n"), QStringLiteral("R\"(raw\n)\""),
};

// 'M' where a character's format has the background `match`, '.' elsewhere,
// lines joined by '|': the layouts as they stand, nothing brought up to date.
QString match_codes(const QTextDocument &document, const QColor &match)
{
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        QString codes(block.text().size(), QLatin1Char('.'));
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.hasProperty(QTextFormat::BackgroundBrush) && range.format.background().color() == match)
                codes.replace(range.start, range.length, QString(range.length, QLatin1Char('M')));
        }
        lines << codes;
    }
    return lines.join(QLatin1Char('|'));
}

// Sorted ranges over a text of `size` units, some of them over line ends.
QVector<MovingRanges::Range> random_ranges(QRandomGenerator &random, int size, int count)
{
    QVector<MovingRanges::Range> ranges;
    int at = int(random.bounded(quint32(qMax(1, size / qMax(1, count)))));
    while (ranges.size() < count && at < size) {
        const int length = 1 + int(random.bounded(random.bounded(4u) == 0 ? 200u : 8u));
        if (at + length > size)
            break;
        ranges.append({at, length});
        at += length + int(random.bounded(quint32(qMax(1, 2 * size / count))));
    }
    return ranges;
}

// An insertion at a line and column, after `removed` characters there are
// taken out.
struct LineEdit
{
    int line = 0;
    int column = 0;
    int removed = 0;
    QString text;
};
using LineEdits = QVector<LineEdit>;

}  // namespace

Q_DECLARE_METATYPE(LineEdits)

class TestBufferHighlighter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void random_edits_match_whole_buffer_pass_data();
    void random_edits_match_whole_buffer_pass();
    void edit_sequences_data();
    void edit_sequences();
    void stored_states_stay_bounded_data();
    void stored_states_stay_bounded();
    void marks_moved_before_their_line_is_coloured_data();
    void marks_moved_before_their_line_is_coloured();
    void long_lines_carry_only_search_marks_data();
    void long_lines_carry_only_search_marks();
    void lines_never_shown_hold_nothing();
    void large_changes_format_only_what_shows();
    void lexing_ends_where_edits_stop_mattering_data();
    void lexing_ends_where_edits_stop_mattering();
    void screen_beyond_the_lexing_waits_for_it_data();
    void screen_beyond_the_lexing_waits_for_it();
};

void TestBufferHighlighter::random_edits_match_whole_buffer_pass_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sample");  // a system sample's pattern, or a file of the test data
    QTest::addColumn<int>("lines");       // the sample's first lines, 0 for all of them
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("prepended");

    const QString argparse = QStringLiteral("/usr/lib/python3.*/argparse.py");
    const QString data = QStringLiteral(TEST_DATA_DIR "/lexer/");
    QTest::newRow("python") << "python" << argparse << 1000 << 1 << "" << 1001u << QString();
    QTest::newRow("javascript") << "javascript" << data + "javascript.js" << 0 << 20 << "" << 1002u << QString();
    QTest::newRow("html") << "html" << data + "html.html" << 0 << 20 << "" << 1003u << QString();
    QTest::newRow("c") << "c" << "/usr/include/stdio.h" << 700 << 1 << "" << 1004u << QString();
    QTest::newRow("cpp") << "cpp" << "/usr/include/c++/[0-9]*/bits/stl_algo.h" << 1000 << 1 << "" << 1005u << QString();
    QTest::newRow("text") << "text" << argparse << 550 << 1 << "\n全角　テキスト ｶﾅ é 😀\n" << 1006u << QString();
    // Edits that take the nesting past the lexer's depth limit and back,
    // and a line that edits take past the length limit and back.
    const LexLimits limits;
    QTest::newRow("python nested past the depth limit")
        << "python" << argparse << 300 << 1 << "" << 1007u << QStringLiteral("(\n").repeated(limits.max_context_depth - 2);
    QTest::newRow("javascript line at the length limit")
        << "javascript" << data + "javascript.js" << 0 << 20 << "" << 1008u
        << QStringLiteral("s = '") + QStringLiteral("x").repeated(limits.max_line_length - 7) + QStringLiteral("';\n");
}

void TestBufferHighlighter::random_edits_match_whole_buffer_pass()
{
    QFETCH(QString, language);
    QFETCH(QString, sample);
    QFETCH(int, lines);
    QFETCH(int, copies);
    QFETCH(QString, appended);
    QFETCH(quint32, seed);
    QFETCH(QString, prepended);

    const SystemSample file(sample);
    SKIP_UNLESS_PRESENT(file);
    QString text = read_text(file.path());
    if (lines > 0)
        text = first_lines(text, lines);
    text = prepended + text.repeated(copies) + appended;
    QVERIFY2(text.count(QLatin1Char('\n')) > 300, qPrintable(file.path() + QStringLiteral(" is too short")));

    Styles styles;
    const Lexer *lexer = language == QLatin1String("text") ? nullptr : &styles.service.lexer_for(language);
    QRandomGenerator random(seed);

    // As in the editor: the highlighter is set on the empty document, which
    // is then filled.
    auto document = make_document(QString());
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    highlighter->set_eager_limit(kEagerLimit);
    // Few lines keep their formats, so that lines let go and formatted
    // again come up all the time.
    highlighter->set_formatted_line_capacity(kFormattedLinesKept);
    highlighter->set_lexer(lexer);
    document->setPlainText(text);
    BufferHighlighter::Marks marks;
    // The search marks move with the edits; the whole-buffer pass below is
    // given them where they now lie.
    highlighter->match_ranges().set_ranges(random_ranges(random, int(text.size()), 300));
    highlighter->current_match_ranges().set_ranges(random_ranges(random, int(text.size()), 1));

    QString last_edits;
    const auto position_in = [&](int low, int high) {
        // Never between the two halves of a surrogate pair.
        int position = low + int(random.bounded(quint32(qMax(1, high - low))));
        const QString whole = document->toPlainText();
        if (position > 0 && position < whole.size() && whole[position].isLowSurrogate())
            --position;
        return position;
    };
    const auto edit_once = [&]() {
        const int size = document->characterCount() - 1;
        // Mostly near the top, where a changed state reaches furthest.
        const int position = random.bounded(3) == 0 ? position_in(0, size + 1) : position_in(0, qMin(size + 1, 2000));
        QTextCursor cursor(document.get());
        const int kind = int(random.bounded(10));
        if (kind < 5) {
            QString insert = kSnippets[int(random.bounded(quint32(kSnippets.size())))];
            if (kind == 4) {
                const int from = position_in(0, size);
                insert = document->toPlainText().mid(from, int(random.bounded(200u)));
                if (!insert.isEmpty() && insert.at(insert.size() - 1).isHighSurrogate())
                    insert.chop(1);
            }
            cursor.setPosition(position);
            cursor.insertText(insert);
            last_edits += QStringLiteral("insert %1 at %2; ").arg(QString(insert).replace('\n', "\\n")).arg(position);
        } else if (kind < 8) {
            const int end = qMin(size, position + 1 + int(random.bounded(kind == 7 ? 400u : 12u)));
            int to = end;
            const QString whole = document->toPlainText();
            if (to < whole.size() && whole[to].isLowSurrogate())
                ++to;
            cursor.setPosition(qMin(position, size));
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            last_edits += QStringLiteral("delete %1..%2; ").arg(cursor.selectionStart()).arg(cursor.selectionEnd());
            cursor.removeSelectedText();
        } else if (kind == 8) {
            document->undo();
            last_edits += QStringLiteral("undo; ");
        } else {
            document->redo();
            last_edits += QStringLiteral("redo; ");
        }
    };

    for (int step = 0; step < 200; ++step) {
        last_edits.clear();
        const int edits = 1 + int(random.bounded(3u));
        for (int e = 0; e < edits; ++e) {
            edit_once();
            const quint32 extra = random.bounded(20u);
            if (extra == 0) {
                marks.zenkaku = random.bounded(2u);
                marks.whitespace = random.bounded(2u);
                highlighter->set_marks(marks);
                last_edits += QStringLiteral("marks %1 %2; ").arg(marks.zenkaku).arg(marks.whitespace);
            } else if (extra == 1) {
                // A new token colour reaches every line through the cache.
                const QString key = styles.syntax_colours.keys()[int(random.bounded(quint32(styles.syntax_colours.keys().size())))];
                styles.syntax_colours.set(QStringLiteral("dark"), key,
                                          QColor::fromRgb(random.generate() & 0xFFFFFF).name());
                styles.syntax.clear_cache();
                highlighter->restyle();
                last_edits += QStringLiteral("colour %1; ").arg(key);
            } else if (extra == 2) {
                highlighter->restyle();
                last_edits += QStringLiteral("restyle; ");
            } else if (extra == 3) {
                highlighter->ensure_up_to(int(random.bounded(quint32(document->blockCount()))));
            } else if (extra == 4) {
                QCoreApplication::processEvents();  // one idle slice may run
            } else if (extra == 5) {
                const int size = document->characterCount() - 1;
                highlighter->match_ranges().set_ranges(random_ranges(random, size, int(random.bounded(400u))));
                highlighter->current_match_ranges().set_ranges(random_ranges(random, size, 1));
                last_edits += QStringLiteral("new marks; ");
            } else if (extra == 6) {
                highlighter->current_match_ranges().clear();
                last_edits += QStringLiteral("no current mark; ");
            }
        }
        highlighter->ensure_all();
        QVERIFY(highlighter->is_complete());

        const QString context = QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(last_edits);

        // The whole-buffer pass: a fresh highlighter set up first, then the
        // whole text coloured in one go, every syntax tag configured afresh
        // from the current token colours.
        styles.syntax.clear_cache();
        auto reference_document = make_document(QString());
        QObject reference_owner;
        auto *reference = new BufferHighlighter(reference_document.get(), styles.tags, styles.syntax, &reference_owner);
        reference->set_marks(marks);
        reference->set_lexer(lexer);
        reference_document->setPlainText(document->toPlainText());
        reference->match_ranges().set_ranges(highlighter->match_ranges().ranges());
        reference->current_match_ranges().set_ranges(highlighter->current_match_ranges().ranges());
        reference->set_formatted_line_capacity(std::numeric_limits<int>::max());
        reference->restyle();  // every line formatted afresh, with the marks
        reference->ensure_all();
        QCOMPARE(document->blockCount(), reference_document->blockCount());

        LineState state;
        QTextBlock expected_block = reference_document->firstBlock();
        for (QTextBlock block = document->firstBlock(); block.isValid();
             block = block.next(), expected_block = expected_block.next()) {
            const auto where = [&] {
                return QStringLiteral("%1, line %2 \"%3\"").arg(context).arg(block.blockNumber()).arg(block.text().left(80));
            };
            // Looked at a screen at a time, as lines let go are formatted
            // again when they come back on screen.
            if (block.blockNumber() % kScreenLines == 0)
                highlighter->ensure_visible(block.blockNumber(), block.blockNumber() + kScreenLines - 1);
            if (!same_formats(block, expected_block)) {
                QFAIL(qPrintable(QStringLiteral("formats differ at %1\n  actual:   %2\n  expected: %3")
                                     .arg(where(), format_texts(block.layout()->formats()).join(QLatin1Char(' ')),
                                          format_texts(expected_block.layout()->formats()).join(QLatin1Char(' ')))));
            }
            if (lexer) {
                const LineLexResult lexed = lexer->lex_line(block.text(), state);
                state = lexed.end_state;
                const QVector<TokenSpan> tokens = highlighter->tokens_of(block);
                if (!same_tokens(tokens, lexed.tokens)) {
                    QFAIL(qPrintable(QStringLiteral("tokens differ at %1\n  actual:   %2\n  expected: %3")
                                         .arg(where(), tokens_text(tokens).join(QLatin1Char(' ')),
                                              tokens_text(lexed.tokens).join(QLatin1Char(' ')))));
                }
            }
        }
    }
}

// Short edit sequences that once left a line with tokens of another state
// or another text. Steps: "remove:TEXT" (its first occurrence),
// "insert:OFFSET:TEXT", "undo", "redo"; after each, every line's tokens are
// those of the lexer's chain from the initial state.
void TestBufferHighlighter::edit_sequences_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");

    // Joining lines keeps the data of one of them; the line below must be
    // lexed again whenever its start state is no longer the joined line's end.
    QTest::newRow("python: string opener removed with a line end")
        << "python" << "x = 1\ny = '''open\ninside'''\nz = 2\n" << QStringList{"remove:1\ny = '''"};
    QTest::newRow("python: string opener joined into a comment")
        << "python" << "a = 2  # note\nb = \"\"\"doc\nstill doc\"\"\"\nc = 3\n" << QStringList{"remove:\nb = "};
    QTest::newRow("c: comment opener removed with a line end")
        << "c" << "int a;\nint b; /* open\nint c; */\nint d;\n" << QStringList{"remove:;\nint b; /*"};
    QTest::newRow("cpp: whole line holding an opener removed")
        << "cpp" << "int a;\n/* open\nint c; */\nint d;\n" << QStringList{"remove:/* open\n"};
    QTest::newRow("html: script opener removed")
        << "html" << "<p>a</p>\n<script>\nvar x = 1;\n</script>\n<p>b</p>\n" << QStringList{"remove:</p>\n<script>"};
    // Undo and redo give a line back an older revision number with another
    // text, so the revision cannot tell whether the kept tokens fit.
    QTest::newRow("python: redo of a string opener")
        << "python" << "x = 1\ny = 2\n" << QStringList{"insert:0:'''", "undo", "redo"};
    QTest::newRow("javascript: redo of a typed quote")
        << "javascript" << "let a = 1;\n" << QStringList{"insert:4:b", "undo", "insert:4:\"", "undo", "redo"};
}

void TestBufferHighlighter::edit_sequences()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QStringList, steps);

    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(language);
    const HighlightedDocument highlighted(styles, lexer, text);
    QTextDocument *const document = highlighted.document.get();
    BufferHighlighter *const highlighter = highlighted.highlighter;

    for (const QString &step : steps) {
        QTextCursor cursor(document);
        if (step.startsWith(QLatin1String("remove:"))) {
            const QString removed = step.mid(7);
            const int at = document->toPlainText().indexOf(removed);
            QVERIFY(at >= 0);
            cursor.setPosition(at);
            cursor.setPosition(at + removed.size(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (step.startsWith(QLatin1String("insert:"))) {
            cursor.setPosition(step.section(QLatin1Char(':'), 1, 1).toInt());
            cursor.insertText(step.section(QLatin1Char(':'), 2));
        } else if (step == QLatin1String("undo")) {
            document->undo();
        } else {
            document->redo();
        }
        highlighter->ensure_all();

        LineState state;
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            const LineLexResult lexed = lexer.lex_line(block.text(), state);
            state = lexed.end_state;
            const QString where = QStringLiteral("after %1, line %2").arg(step).arg(block.blockNumber());
            QVERIFY2(tokens_text(highlighter->tokens_of(block)) == tokens_text(lexed.tokens), qPrintable(where));
        }
    }
}

void TestBufferHighlighter::stored_states_stay_bounded_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max_stacks");  // distinct stacks the lines may hold

    const int limit = LexLimits().max_context_depth;
    QTest::newRow("python: a level deeper on each of 3,000 lines") << "python" << QStringLiteral("(\n").repeated(3000)
                                                                   << limit;
    QTest::newRow("python: a level deeper on each of 6,000 lines") << "python" << QStringLiteral("(\n").repeated(6000)
                                                                   << limit;
    QTest::newRow("javascript: template substitutions on 3,000 lines")
        << "javascript" << QStringLiteral("`${\n").repeated(3000) << limit;
    // Down 100 levels, then 3,000 lines swinging between two depths: equal
    // states are one stack.
    QTest::newRow("python: swinging between two depths")
        << "python" << QStringLiteral("(\n").repeated(100) + QStringLiteral("(\n)\n").repeated(1500) << 100 + 2;
}

// What a deep file keeps per line is bounded, whatever its depth: no stored
// stack is deeper than the lexer's limit, and the stacks the lines hold add
// up to no more than one per depth up to that limit. Without the limit, N
// lines nesting one level deeper each hold N * N / 2 contexts.
void TestBufferHighlighter::stored_states_stay_bounded()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(int, max_stacks);

    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(language);
    const HighlightedDocument highlighted(styles, lexer, text);
    QTextDocument *const document = highlighted.document.get();

    const qint64 limit = lexer.limits().max_context_depth;
    std::set<const void *> stacks;
    qint64 contexts_held = 0;
    int deepest = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const LineState state = highlighted.highlighter->end_state_of(block);
        deepest = qMax(deepest, state.context_depth());
        if (state.shared_data() && stacks.insert(state.shared_data()).second)
            contexts_held += state.context_depth();
    }
    QVERIFY2(deepest <= limit, qPrintable(QStringLiteral("a line holds a stack %1 deep").arg(deepest)));
    QVERIFY2(int(stacks.size()) <= max_stacks,
             qPrintable(QStringLiteral("%1 distinct stacks held").arg(stacks.size())));
    QVERIFY2(contexts_held <= limit * (limit + 1) / 2,
             qPrintable(QStringLiteral("%1 contexts held").arg(contexts_held)));
}

// A change within one line is coloured at once, inside Qt's report of it;
// other changes when their lines are brought up to date. Either way the
// marks on those lines must have moved by then.
void TestBufferHighlighter::marks_moved_before_their_line_is_coloured_data()
{
    QTest::addColumn<QString>("before");  // matches in brackets
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("remove");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("expected");  // match_codes() right after the edit

    QTest::newRow("typed before a match") << "ab [cd] ef" << 0 << 0 << "XY" << ".....MM...";
    QTest::newRow("line split before a match") << "ab [cd] ef" << 1 << 0 << "\n" << ".|..MM...";
    QTest::newRow("lines joined above a match") << "ab\nc [de]" << 2 << 1 << "" << "....MM";
}

void TestBufferHighlighter::marks_moved_before_their_line_is_coloured()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(int, remove);
    QFETCH(QString, insert);
    QFETCH(QString, expected);

    Styles styles;
    const MarkedText marked = parse_marked(before);
    auto document = make_document(QString());
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    document->setPlainText(marked.text);
    highlighter->match_ranges().set_ranges(marked.ranges);
    highlighter->ensure_all();
    const QColor match = *ThemeColours::for_theme(QStringLiteral("dark")).highlight.background;

    QTextCursor cursor(document.get());
    cursor.setPosition(at);
    cursor.setPosition(at + remove, QTextCursor::KeepAnchor);
    cursor.insertText(insert);
    highlighter->ensure_all();
    QCOMPARE(match_codes(*document, match), expected);
}

// A line past the length limit is left plain in every mode: no character
// classes, no white-space or full-width marks (each would be a format range
// laid out at every key on a line of megabytes); the user's search marks
// still show. A line at the limit, counted in code points, is coloured.
void TestBufferHighlighter::long_lines_carry_only_search_marks_data()
{
    QTest::addColumn<QString>("language");  // "text" for the text mode
    QTest::addColumn<int>("extra");         // code points past the limit
    QTest::addColumn<bool>("coloured");

    QTest::newRow("text mode at the limit") << "text" << 0 << true;
    QTest::newRow("text mode past it") << "text" << 1 << false;
    QTest::newRow("python at the limit") << "python" << 0 << true;
    QTest::newRow("python past it") << "python" << 1 << false;
}

void TestBufferHighlighter::long_lines_carry_only_search_marks()
{
    QFETCH(QString, language);
    QFETCH(int, extra);
    QFETCH(bool, coloured);

    Styles styles;
    // Letters, a blank, an ideograph and a character beyond the BMP (two
    // UTF-16 units, one character): 5 characters, 6 units.
    const QString piece = QStringLiteral("ab \u6F22") + QString::fromUcs4(U"\U00020BB7");
    const int limit = LexLimits().max_line_length;
    const int pieces = (limit - 2) / 5;
    const QString line = QStringLiteral("# ") + piece.repeated(pieces)
                         + QStringLiteral("x").repeated(limit - 2 - 5 * pieces + extra);
    QCOMPARE(line.toUcs4().size(), limit + extra);
    auto document = make_document(QString());
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    if (language != QLatin1String("text"))
        highlighter->set_lexer(&styles.service.lexer_for(language));
    highlighter->set_marks({true, true});
    document->setPlainText(line + QStringLiteral("\nab"));
    highlighter->match_ranges().set_ranges({{2, 2}});
    highlighter->ensure_all();

    const QColor match = *ThemeColours::for_theme(QStringLiteral("dark")).highlight.background;
    const QColor zenkaku(default_colours::zenkaku_colors().value("dark", "background"));
    const QVector<QTextLayout::FormatRange> formats = document->firstBlock().layout()->formats();
    int marked_wide = 0;
    int matched = 0;
    for (const QTextLayout::FormatRange &range : formats) {
        const QColor background = range.format.background().color();
        marked_wide += range.format.hasProperty(QTextFormat::BackgroundBrush) && background == zenkaku;
        matched += range.format.hasProperty(QTextFormat::BackgroundBrush) && background == match
                   ? range.length : 0;
    }
    QCOMPARE(matched, 2);
    if (coloured) {
        QVERIFY2(marked_wide > 1000, qPrintable(QString::number(marked_wide)));
    } else {
        QCOMPARE(marked_wide, 0);
        QVERIFY2(formats.size() <= 3, qPrintable(QString::number(formats.size())));
    }
    // The next line is coloured as ever.
    QVERIFY(!document->lastBlock().layout()->formats().isEmpty());
}

// Lexing the whole file while idle keeps nothing per line but a number in
// the block: data (tokens, formats) is made only for lines that are shown,
// and a line asked for later is lexed again from its start, exactly.
void TestBufferHighlighter::lines_never_shown_hold_nothing()
{
    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(QStringLiteral("python"));
    const QString line = QStringLiteral("def f(x):  # comment\n    return \"s\" + x\n");
    const QString text = QStringLiteral("'''\n") + line.repeated(2500) + QStringLiteral("'''\n") + line.repeated(500);

    auto document = make_document(QString());
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    constexpr int kShown = 40;
    highlighter->set_eager_limit(kShown);
    {
        // As the editor opens a file: the highlighter looks at no line of it
        // until it is all in, then gets the file's language.
        const BufferHighlighter::Pause pause(*highlighter);
        document->setPlainText(text);
    }
    highlighter->set_lexer(&lexer);
    highlighter->ensure_visible(0, kShown);
    while (!highlighter->is_complete())
        QCoreApplication::processEvents();

    int with_data = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        with_data += block.userData() ? 1 : 0;
    // The shown lines, and the one below the last, which Qt looks at.
    QVERIFY2(with_data <= kShown + 2, qPrintable(QStringLiteral("%1 lines hold data").arg(with_data)));

    // Lines inside the string and past its end, asked for later: the tokens
    // of lexing every line from the top.
    LineState state;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const LineLexResult lexed = lexer.lex_line(block.text(), state);
        state = lexed.end_state;
        if (block.blockNumber() == 3000 || block.blockNumber() == 5003)
            QCOMPARE(tokens_text(highlighter->tokens_of(block)), tokens_text(lexed.tokens));
    }
}

// A change of many lines (a command over the whole file, its undo) is not
// formatted line by line inside Qt's report of it: only the lines on screen
// get formats (and with them a layout); the rest are lexed in order, and
// their colours are exact when they show.
void TestBufferHighlighter::large_changes_format_only_what_shows()
{
    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(QStringLiteral("python"));
    const QString line = QStringLiteral("def f(x):  # comment\n    return \"s\" + x\n");
    const QString text = line.repeated(1500);

    auto document = make_document(text);
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    highlighter->set_lexer(&lexer);
    // The view shows the end of the file, as after 全選択.
    const int last = document->blockCount() - 1;
    constexpr int kShown = 40;
    highlighter->set_eager_limit(last);
    highlighter->ensure_visible(last - kShown, last);
    // QSyntaxHighlighter follows changes once its first pass, put off to
    // the event loop, has run.
    QCoreApplication::processEvents();
    QVERIFY(highlighter->is_complete());

    const auto formatted_lines = [&document] {
        int count = 0;
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
            count += block.userData() || !block.layout()->formats().isEmpty() ? 1 : 0;
        return count;
    };
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    QString commented = text;
    commented.replace(QStringLiteral("\n"), QStringLiteral("\n# ")).prepend(QStringLiteral("# "));
    cursor.insertText(commented);
    QVERIFY2(formatted_lines() <= kShown + 2, qPrintable(QStringLiteral("%1 lines formatted").arg(formatted_lines())));
    document->undo();
    QVERIFY2(formatted_lines() <= kShown + 2, qPrintable(QStringLiteral("%1 lines formatted").arg(formatted_lines())));

    // Shown again, the lines have the colours of a whole pass.
    highlighter->ensure_visible(last - kShown, last);
    LineState state;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const LineLexResult lexed = lexer.lex_line(block.text(), state);
        state = lexed.end_state;
        if (block.blockNumber() == last - 1 || block.blockNumber() == 700)
            QCOMPARE(tokens_text(highlighter->tokens_of(block)), tokens_text(lexed.tokens));
    }
}

void TestBufferHighlighter::lexing_ends_where_edits_stop_mattering_data()
{
    QTest::addColumn<LineEdits>("edits");
    // The line whose lexing completes the work (-1: the last line).
    QTest::addColumn<int>("complete_at");

    const QString assignment = QStringLiteral("x = 1\n");
    // An edit that splits, joins or replaces lines marks them and the line
    // below; their end states come out as before, so nothing else waits.
    QTest::newRow("line inserted") << LineEdits{{10, 0, 0, assignment}} << 12;
    QTest::newRow("line split") << LineEdits{{10, 5, 0, QStringLiteral("\n")}} << 12;
    QTest::newRow("line removed") << LineEdits{{10, 0, 21, QString()}} << 11;
    QTest::newRow("two lines replaced") << LineEdits{{10, 4, 30, QStringLiteral("g():\n  pass\n")}} << 13;
    // A string left open changes the state of every line below.
    QTest::newRow("string opened") << LineEdits{{10, 0, 0, QStringLiteral("'''\n")}} << -1;
    QTest::newRow("string opened and closed")
        << LineEdits{{10, 0, 0, QStringLiteral("'''\n")}, {20, 0, 0, QStringLiteral("'''\n")}} << 22;
    // A second edit above the first one's lines, before they are lexed:
    // both are done, the lower one moved down by the upper one's line.
    QTest::newRow("edits far apart") << LineEdits{{2000, 0, 0, assignment}, {10, 0, 0, assignment}} << 2003;
}

// After an edit the lexing goes on down the file only while end states
// change, and then stops: a Return in a file of millions of lines must not
// visit every line below it.
void TestBufferHighlighter::lexing_ends_where_edits_stop_mattering()
{
    QFETCH(LineEdits, edits);
    QFETCH(int, complete_at);

    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(QStringLiteral("python"));
    const QString line = QStringLiteral("def f(x):  # comment\n    return \"s\" + x\n");
    HighlightedDocument shown(styles, lexer, line.repeated(1500));
    shown.highlighter->set_eager_limit(0);
    // QSyntaxHighlighter's first pass, put off to the event loop, is over
    // before the edits.
    QCoreApplication::processEvents();
    QVERIFY(shown.highlighter->is_complete());

    QTextDocument &document = *shown.document;
    for (const LineEdit &edit : edits) {
        QTextCursor cursor(document.findBlockByNumber(edit.line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, edit.column);
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, edit.removed);
        cursor.insertText(edit.text);
    }
    if (complete_at < 0)
        complete_at = document.blockCount() - 1;
    shown.highlighter->ensure_up_to(complete_at - 1);
    QVERIFY(!shown.highlighter->is_complete());
    shown.highlighter->ensure_up_to(complete_at);
    QCOMPARE(shown.highlighter->lex_front(), -1);

    LineState state;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const LineLexResult lexed = lexer.lex_line(block.text(), state);
        state = lexed.end_state;
        QVERIFY2(shown.highlighter->end_state_of(block) == lexed.end_state,
                 qPrintable(QStringLiteral("line %1").arg(block.blockNumber())));
    }
}

void TestBufferHighlighter::screen_beyond_the_lexing_waits_for_it_data()
{
    QTest::addColumn<QString>("start");
    // No line is lexed: a file just opened, and one given another language,
    // whose lines hold numbers of states the new lexer does not have.
    QTest::newRow("file opened") << QStringLiteral("open");
    QTest::newRow("other language") << QStringLiteral("language");
    // A string opened far above: the screen's lines hold states that are
    // about to change.
    QTest::newRow("string opened above") << QStringLiteral("string");
}

// A screen the lexing cannot reach within its budget shows its lines with
// the full-width marks but no syntax colours, never with wrong ones, and
// takes keys at the cost of a line; once the idle lexing gets there the
// highlighter says so, and the next pass gives the colours of a whole pass.
void TestBufferHighlighter::screen_beyond_the_lexing_waits_for_it()
{
    QFETCH(QString, start);

    Styles styles;
    const Lexer &lexer = styles.service.lexer_for(QStringLiteral("python"));
    const QString line = QStringLiteral("def f(x):  # 全角\n    return '全角' + x\n");
    const QString text = line.repeated(1500);
    constexpr int kFirst = 2000;
    constexpr int kLast = 2040;

    auto document = make_document(QString());
    QObject owner;
    auto *highlighter = new BufferHighlighter(document.get(), styles.tags, styles.syntax, &owner);
    highlighter->set_marks({true, false});
    highlighter->set_eager_limit(kLast);
    if (start == QStringLiteral("open")) {
        {
            const BufferHighlighter::Pause pause(*highlighter);
            document->setPlainText(text);
        }
        highlighter->set_view_lex_budget(0);
        highlighter->set_lexer(&lexer);
    } else {
        const bool language = start == QStringLiteral("language");
        highlighter->set_lexer(&styles.service.lexer_for(language ? QStringLiteral("javascript") : QStringLiteral("python")));
        document->setPlainText(text);
        highlighter->ensure_visible(kFirst, kLast);
        QCoreApplication::processEvents();
        QVERIFY(highlighter->is_complete());
        highlighter->set_view_lex_budget(0);
        if (language)
            highlighter->set_lexer(&lexer);
        else
            QTextCursor(document->findBlockByNumber(10)).insertText(QStringLiteral("'''\n"));
    }
    QSignalSpy lexed(highlighter, &BufferHighlighter::visible_lines_lexed);
    highlighter->ensure_visible(kFirst, kLast);
    QVERIFY(!highlighter->is_complete());

    // Only the full-width runs carry a format.
    for (QTextBlock block = document->findBlockByNumber(kFirst); block.blockNumber() <= kLast; block = block.next()) {
        const QVector<QTextLayout::FormatRange> formats = block.layout()->formats();
        QCOMPARE(formats.size(), 1);
        QCOMPARE(block.text().mid(formats[0].start, formats[0].length), QStringLiteral("全角"));
    }

    // A key on a line the lexing has not reached leaves the lines below it
    // for the lexing: Qt's own pass must not walk down the file.
    constexpr int kTyped = kFirst + 5;
    QVector<int> states_below;
    for (QTextBlock block = document->findBlockByNumber(kTyped + 2); block.isValid(); block = block.next())
        states_below << block.userState();
    QTextCursor(document->findBlockByNumber(kTyped)).insertText(QStringLiteral("y"));
    int number = kTyped + 2;
    for (QTextBlock block = document->findBlockByNumber(number); block.isValid(); block = block.next(), ++number)
        QVERIFY2(block.userState() == states_below[number - kTyped - 2], qPrintable(QStringLiteral("line %1").arg(number)));
    highlighter->ensure_visible(kFirst, kLast);

    while (!highlighter->is_complete())
        QCoreApplication::processEvents();
    QCOMPARE(lexed.count(), 1);
    highlighter->ensure_visible(kFirst, kLast);

    HighlightedDocument reference(styles, lexer, document->toPlainText());
    reference.highlighter->set_marks({true, false});
    reference.highlighter->ensure_visible(kFirst, kLast);
    for (int number = kFirst; number <= kLast; ++number) {
        QVERIFY2(same_formats(document->findBlockByNumber(number), reference.document->findBlockByNumber(number)),
                 qPrintable(QStringLiteral("line %1").arg(number)));
    }
}

QTEST_MAIN(TestBufferHighlighter)
#include "tst_buffer_highlighter.moc"
