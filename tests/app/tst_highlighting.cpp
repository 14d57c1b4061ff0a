#include <QtTest>

#include <QAction>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTextLayout>

#include "view/text_area.h"
#include "app/text_editor.h"

#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"
#include "view/line_number_gutter.h"
#include "colour/theme_colours.h"
#include "highlight/buffer_highlighter.h"
#include "text/code_points.h"
#include "support/file_helpers.h"
#include "support/format_texts.h"
#include "support/painted_area.h"
#include "support/pixel_count.h"
#include "support/line_helpers.h"
#include "support/menu_entries.h"
#include "highlight/marked_text.h"
#include "highlight/moving_ranges.h"
#include "support/scripted_dialogs.h"
#include "support/seen_colours.h"
#include "support/system_sample.h"
#include "view/status_bar.h"

// What the user sees in the text area of a real editor: the colour of every
// character as the block layouts hold it (and, for the selection, as the
// grabbed pixels show it), after typing and after the editor's operations.
namespace {

using seen_colours::mark_codes;
using seen_colours::Seen;
using seen_colours::seen_at;
using test_files::read_text;

struct Category
{
    const char *key;
    QChar code;
    const char *distinct;  // a colour of its own, so each category is told apart on screen
};

const Category kCategories[] = {
    {"default", 'd', "#C0C0C1"}, {"keyword", 'k', "#FF0001"},     {"name", 'n', "#00FF02"},
    {"string", 's', "#0000FF"},  {"comment", 'c', "#FFFF03"},     {"number", 'm', "#FF00F4"},
    {"operator", 'o', "#00FFF5"}, {"punctuation", 'p', "#804006"}, {"error", 'e', "#408007"},
    {"generic", 'g', "#074080"},
};

const std::pair<const char *, QChar> kTextClasses[] = {
    {"ascii_letter", 'L'}, {"ascii_digit", 'D'},    {"ascii_symbol", 'S'},
    {"fullwidth", 'F'},    {"halfwidth_kana", 'K'}, {"other_unicode", 'O'},
};

// Colours and the letters that stand for them in a table row.
class Legend
{
public:
    void add(QChar code, const QColor &colour) { _entries.append({code, colour.rgb()}); }

    QChar code_of(const QColor &colour) const
    {
        for (const auto &entry : _entries) {
            if (entry.second == colour.rgb())
                return entry.first;
        }
        return QLatin1Char('?');
    }

    // Two letters for one colour would make a row say less than it seems.
    bool is_unambiguous() const
    {
        for (int i = 0; i < _entries.size(); ++i) {
            for (int j = i + 1; j < _entries.size(); ++j) {
                if (_entries[i].second == _entries[j].second && _entries[i].first != _entries[j].first)
                    return false;
            }
        }
        return true;
    }

private:
    QVector<QPair<QChar, QRgb>> _entries;
};

// Foregrounds: token categories in lower case, text classes in upper case,
// 'Z' the full-width highlight's own, 'W' a white-space mark's, '.' the
// text area's.
Legend foreground_legend(const TextEditor *editor)
{
    const ThemeColours fixed = ThemeColours::for_theme(editor->theme_mode);
    Legend legend;
    for (const Category &category : kCategories)
        legend.add(category.code, QColor(editor->syntax_colors.value(editor->theme_mode, category.key)));
    for (const auto &text_class : kTextClasses)
        legend.add(text_class.second, QColor(editor->text_mode_colors.value(editor->theme_mode, text_class.first)));
    legend.add('Z', QColor(editor->zenkaku_colors.value(editor->theme_mode, "foreground")));
    legend.add('W', *fixed.whitespace_half.foreground);
    legend.add('W', *fixed.whitespace_tab.foreground);
    legend.add('W', *fixed.whitespace_zenkaku.foreground);
    legend.add('.', fixed.text_foreground);
    return legend;
}

// Backgrounds: 'R' the full-width highlight, 'h', 't', 'z' the marks of a
// space, a tab and an ideographic space, '.' the text area's.
Legend background_legend(const TextEditor *editor)
{
    const ThemeColours fixed = ThemeColours::for_theme(editor->theme_mode);
    Legend legend;
    legend.add('R', QColor(editor->zenkaku_colors.value(editor->theme_mode, "background")));
    legend.add('h', *fixed.whitespace_half.background);
    legend.add('t', *fixed.whitespace_tab.background);
    legend.add('z', *fixed.whitespace_zenkaku.background);
    legend.add('.', fixed.text_background);
    return legend;
}

// One letter per character (code point) of every line, lines joined by '|'.
QString buffer_codes(const TextEditor *editor, const Legend &legend, bool background)
{
    QStringList lines;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QString codes;
        for (int i = 0; i < text.size(); ++i) {
            const Seen seen = seen_at(editor, block.position() + i);
            codes += legend.code_of(background ? seen.background : seen.foreground);
            if (text[i].isHighSurrogate())
                ++i;
        }
        lines << codes;
    }
    return lines.join(QLatin1Char('|'));
}

// Every line's formats, for comparing whole displays.
QStringList display_of(const TextEditor *editor)
{
    // Every line kept formatted, so that the whole file is read at once.
    editor->highlighter()->set_formatted_line_capacity(std::numeric_limits<int>::max());
    editor->highlighter()->ensure_all();
    QStringList lines;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next()) {
        lines << format_texts(block.layout()->formats()).join(QLatin1Char(' '));
    }
    return lines;
}

// Lines from..to (inclusive) show, character by character, the colour of
// their token in the lexer's own lexing of the whole buffer. Returns what
// differs first, or nothing. Counts the tokens of `key`'s category seen.
QString tokens_shown_wrong(const TextEditor *editor, int from, int to, const QString &key = QString(),
                           int *key_tokens = nullptr)
{
    const TokenTypeRegistry &types = editor->lexer_service.token_types();
    LineState state;
    int line = 0;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid() && line <= to;
         block = block.next(), ++line) {
        const LineLexResult lexed = editor->lexer->lex_line(block.text(), state);
        state = lexed.end_state;
        if (line < from)
            continue;
        for (const TokenSpan &token : lexed.tokens) {
            const QColor expected(editor->_token_color(token.type));
            if (key_tokens && types.colour_key(token.type) == key)
                ++*key_tokens;
            for (int i = token.start; i < token.start + token.length; ++i) {
                const QColor seen = seen_at(editor, block.position() + i).foreground;
                if (seen != expected) {
                    return QStringLiteral("line %1 column %2 (%3 in \"%4\"): %5 instead of %6")
                        .arg(line)
                        .arg(i)
                        .arg(types.full_name(token.type), block.text().left(60), seen.name(), expected.name());
                }
            }
        }
    }
    return QString();
}

// The text as the blocks hold it: toPlainText() would give a no-break space
// as a plain space.
QString document_text(const TextEditor *editor)
{
    QStringList lines;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Lets what a new text set going (its first paint, the lexing of the lines
// below while idle) end: until nothing has been painted for a while. A
// fixed short wait was not enough in a sanitizer build on a busy machine.
void wait_until_nothing_paints(QWidget *widget)
{
    PaintedArea painted(widget);
    for (int tries = 0; tries < 25; ++tries) {
        painted.region = QRegion();
        QTest::qWait(200);
        if (painted.region.isEmpty())
            return;
    }
}

class TestHighlighting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void lexer_categories_data();
    void lexer_categories();
    void text_mode_classes_data();
    void text_mode_classes();
    void marks_data();
    void marks();
    void syntax_tag_ranks();
    void language_round_trip();
    void same_language_again_changes_nothing();
    void edits_in_the_text_mode_show_on_return_data();
    void edits_in_the_text_mode_show_on_return();
    void colour_change_reaches_every_token();
    void other_theme_colour_shows_at_its_switch();
    void theme_round_trip();
    void selection_on_pixels_data();
    void selection_on_pixels();
    void lines_scrolled_into_view_are_current();
    void screen_beyond_the_lexing_is_coloured_when_reached();
    void colours_follow_every_change_data();
    void colours_follow_every_change();
    void two_edits_before_a_repaint();
    void white_space_at_a_wrap_shows_its_mark_data();
    void white_space_at_a_wrap_shows_its_mark();
    void search_marks_follow_edits_data();
    void search_marks_follow_edits();
    void search_marks_over_a_large_file();
    void opened_file_keeps_data_only_for_shown_lines();
    void paging_through_keeps_formats_only_near_the_screen();
    void typing_repaints_only_its_line_data();
    void typing_repaints_only_its_line();

private:
    // Types text as a user does: ASCII through keys, a line feed as Return,
    // everything else as an input method's commit (no key events).
    void type(const QString &text);
    void use_distinct_token_colours();
    void choose_language(const QString &language);
    void set_marks(bool zenkaku, bool whitespace);
    void select(int from_character, int to_character);
    void show_long_source(const QString &path);

    QMainWindow *root = nullptr;
    TextEditor *editor = nullptr;
    ScriptedDialogs dialogs;
};

void TestHighlighting::init()
{
    root = new QMainWindow;
    editor = new TextEditor(root, &dialogs);
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
}

void TestHighlighting::cleanup()
{
    delete root;
    root = nullptr;
    editor = nullptr;
}

void TestHighlighting::type(const QString &text)
{
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(editor->text, Qt::Key_Return);
            ++i;
        } else if (c == QLatin1Char('\t')) {
            QTest::keyClick(editor->text, Qt::Key_Tab);
            ++i;
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            int end = i;
            while (end < text.size() && text[end].unicode() >= 0x20 && text[end].unicode() < 0x7F)
                ++end;
            QTest::keyClicks(editor->text, text.mid(i, end - i));
            i = end;
        } else {
            int end = i;
            while (end < text.size() && (text[end].unicode() >= 0x7F || text[end].unicode() < 0x20)
                   && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\t'))
                ++end;
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(i, end - i));
            QCoreApplication::sendEvent(editor->text, &commit);
            i = end;
        }
    }
    // The event loop turns before anything is drawn.
    QCoreApplication::processEvents();
}

void TestHighlighting::use_distinct_token_colours()
{
    for (const Category &category : kCategories)
        QVERIFY(editor->syntax_colors.set(QStringLiteral("dark"), category.key, category.distinct));
    editor->_apply_color_configuration();
    QVERIFY(foreground_legend(editor).is_unambiguous());
}

void TestHighlighting::choose_language(const QString &language)
{
    QAction *action = menu_entries::action(root, QStringLiteral("言語モード"), language);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(editor->language_mode, language);
}

// Through the View menu's check items, as the user switches them.
void TestHighlighting::set_marks(bool zenkaku, bool whitespace)
{
    if (editor->highlight_zenkaku != zenkaku)
        editor->zenkaku_var->trigger();
    if (editor->show_whitespace != whitespace)
        editor->whitespace_var->trigger();
    QCOMPARE(editor->highlight_zenkaku, zenkaku);
    QCOMPARE(editor->show_whitespace, whitespace);
    QCOMPARE(editor->zenkaku_var->isChecked(), zenkaku);
    QCOMPARE(editor->whitespace_var->isChecked(), whitespace);
}

void TestHighlighting::select(int from_character, int to_character)
{
    const QString text = editor->text->toPlainText();
    QTextCursor cursor = editor->text->textCursor();
    cursor.setPosition(code_points::to_utf16(text, from_character));
    cursor.setPosition(code_points::to_utf16(text, to_character), QTextCursor::KeepAnchor);
    editor->text->setTextCursor(cursor);
}

// Shows a source far longer than the view: over 2,000 lines.
void TestHighlighting::show_long_source(const QString &path)
{
    const QString source = read_text(path);
    QVERIFY2(source.count(QLatin1Char('\n')) > 2000, qPrintable(path + QStringLiteral(" is too short")));
    editor->text->setPlainText(source);
    QCoreApplication::processEvents();
}

// ---- the token categories on screen ---------------------------------------

void TestHighlighting::lexer_categories_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // one letter per character, lines joined by '|'

    QTest::newRow("python") << "python" << "def f(): return \"x\" # c\nn = 0x1F + len(s)  # 日本"
                            << "kkkdnpppdkkkkkkdsssdccc|ndodmmmmdodnnnpnpddcccc";
    QTest::newRow("javascript") << "javascript" << "const a = 'x'; // c\nif (a > 1) { f(2.5); }"
                                << "kkkkkdndodssspdcccc|kkdpndodmpdpdnpmmmppdp";
    QTest::newRow("html with script and style")
        << "html" << "<p class=\"x\">hi</p>\n<script>\nvar n = 1;\n</script>\n<style>\nb { color: red; }\n</style>"
        << "kknnnnnnnssskddkkkk|kkkkkkkk|kkkdndodmp|kkkkkkkkk|kkkkkkk|ndpdkkkkkpdmmmpdp|kkkkkkkk";
    QTest::newRow("c") << "c" << "#include <stdio.h>\nint main(void) { return 0; } /* c */"
                       << "kkkkkkkkksssssssss|kkkdnnnnpkkkkpdpdkkkkkkdmpdpdccccccc";
    QTest::newRow("cpp") << "cpp" << "template <class T> struct A {};\nstd::string s = \"x\"; // c"
                         << "kkkkkkkkdokkkkkdnodkkkkkkdndppp|nnnnnnnnnnndndodssspdcccc";
}

void TestHighlighting::lexer_categories()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    choose_language(language);
    use_distinct_token_colours();
    type(typed);
    QCOMPARE(document_text(editor), typed);
    QCOMPARE(buffer_codes(editor, foreground_legend(editor), false), expected);
    QCOMPARE(buffer_codes(editor, background_legend(editor), true),
             QString(typed).replace(QRegularExpression(QStringLiteral("[^\\n]")), QStringLiteral(".")).replace('\n', '|'));
}

// ---- the text mode --------------------------------------------------------

void TestHighlighting::text_mode_classes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // one letter per character

    QTest::newRow("letters then digits") << "abc123" << "LLLDDD";
    QTest::newRow("snake_case") << "snake_case" << "LLLLLSLLLL";
    QTest::newRow("ASCII punctuation") << "x=(1+2);" << "LSSDSDSS";
    QTest::newRow("full-width digits and letters") << line_of({0xFF10, 0xFF19, 0xFF21, 0xFF3A, 0xFF41, 0xFF5A})
                                                   << "FFFFFF";
    QTest::newRow("full-width punctuation, kana, ideographs")
        << QStringLiteral("！（ひらカタ漢字）、。") << "FFFFFFFFFFF";
    QTest::newRow("Hangul syllables and emoji") << line_of({0xD55C, 0xAE00, 0x1F600, 0x1F389}) << "FFFF";
    QTest::newRow("half-width katakana and middle dot") << line_of({0xFF71, 0xFF65, 0xFF9F}) << "KKK";
    QTest::newRow("half-width Hangul") << line_of({0xFFA1, 0xFFDC}) << "OO";
    QTest::newRow("accented, Greek, Cyrillic, combining")
        << line_of({0xE9, 0x3B1, 0x436, 'e', 0x301}) << "OOOLO";
    QTest::newRow("ambiguous width: degree, reference mark, box drawing")
        << line_of({0xB0, 0x203B, 0x2500}) << "OOO";
    QTest::newRow("white space has no class") << line_of({'a', ' ', '\t', 0xA0, 0x3000, 0x2003, 'b'}) << "L.....L";
    QTest::newRow("control character and DEL have no class") << line_of({'a', 0x01, 0x7F, 'b'}) << "L..L";
    QTest::newRow("mixed non-ASCII run, one by one") << line_of({0x6F22, 0x5B57, 0xFF71, 0xE9}) << "FFKO";
    QTest::newRow("non-BMP ideograph among letters") << line_of({'x', 0x20B9F, 'y', '1'}) << "LFLD";
    QTest::newRow("two lines") << QStringLiteral("ab ｱ\n漢 9") << "LL.K|F.D";
}

void TestHighlighting::text_mode_classes()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    choose_language(QStringLiteral("text"));
    use_distinct_token_colours();
    type(typed);
    QCOMPARE(document_text(editor), typed);
    QCOMPARE(buffer_codes(editor, foreground_legend(editor), false), expected);
    QCOMPARE(buffer_codes(editor, background_legend(editor), true),
             QString(expected).replace(QRegularExpression(QStringLiteral("[^|]")), QStringLiteral(".")));
}

// ---- full-width highlight and white-space marks -----------------------------

void TestHighlighting::marks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("zenkaku");
    QTest::addColumn<bool>("whitespace");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");

    const QString three_three_two = QStringLiteral("漢字仮abc漢字");
    QTest::newRow("text: ideographs, letters, ideographs")
        << "text" << true << false << three_three_two << "FFFLLLFF" << "RRR...RR";
    QTest::newRow("python: ideographs, letters, ideographs in a comment")
        << "python" << true << false << QStringLiteral("# ") + three_three_two << "cccccccccc" << "..RRR...RR";
    QTest::newRow("text: runs stop at the line end")
        << "text" << true << false << QStringLiteral("ab漢字\n字c") << "LLFF|FL" << "..RR|R.";
    QTest::newRow("text: not wide: kana H, ambiguous, Greek, Cyrillic, no-break space")
        << "text" << true << false << line_of({0xFF71, 0x25CB, 0x203B, 0x3B1, 0x436, 0xA0}) << "KOOOO." << "......";
    QTest::newRow("text: wide: F letters, digits, punctuation, W kana, Hangul, emoji")
        << "text" << true << false << line_of({0xFF21, 0xFF11, 0xFF01, 0x3042, 0x30A2, 0xD55C, 0x1F600})
        << "FFFFFFF" << "RRRRRRR";
    QTest::newRow("text: ideographic space joins the run, its own foreground shows")
        << "text" << true << false << QStringLiteral("漢　字 x") << "FZF.L" << "RRR..";
    QTest::newRow("text: ideographic space mark wins over the run")
        << "text" << true << true << QStringLiteral("漢　字") << "FWF" << "RzR";
    QTest::newRow("text: a tab splits the run and shows only its mark")
        << "text" << true << true << QStringLiteral("漢\t字") << "FWF" << "RtR";
    QTest::newRow("text: trailing spaces and tabs are marked")
        << "text" << false << true << QStringLiteral("a b \t\nc\t ") << "LWLWW|LWW" << ".h.ht|.th";
    QTest::newRow("text: no-break space and other spaces are not marked")
        << "text" << false << true << line_of({'a', 0xA0, 0x2003, 0x3000, 'b'}) << "L..WL" << "...z.";
    QTest::newRow("python: marks under tokens keep the token foreground")
        << "python" << true << true << QStringLiteral("x = '漢　字'\t# 全角") << "ndodsssssdcccc"
        << ".h.h.RzR.t.hRR";
    QTest::newRow("c: marks in a comment")
        << "c" << true << true << QStringLiteral("/* 漢\t字 */") << "ccccccccc" << "..hRtRh..";
}

void TestHighlighting::marks()
{
    QFETCH(QString, language);
    QFETCH(bool, zenkaku);
    QFETCH(bool, whitespace);
    QFETCH(QString, typed);
    QFETCH(QString, foreground);
    QFETCH(QString, background);

    choose_language(language);
    use_distinct_token_colours();
    type(typed);
    QCOMPARE(document_text(editor), typed);
    const QString plain_background = QString(background).replace(QRegularExpression(QStringLiteral("[^|]")), ".");
    QCOMPARE(buffer_codes(editor, background_legend(editor), true), plain_background);

    set_marks(zenkaku, whitespace);
    QCOMPARE(buffer_codes(editor, foreground_legend(editor), false), foreground);
    QCOMPARE(buffer_codes(editor, background_legend(editor), true), background);

    // The marks keep their places across a theme switch and back.
    editor->set_light_theme();
    editor->set_dark_theme();
    QCOMPARE(buffer_codes(editor, background_legend(editor), true), background);

    // Off again: no mark anywhere, and the foregrounds the marks gave are
    // the text area's again (only marked characters without a class show them).
    set_marks(false, false);
    QCOMPARE(buffer_codes(editor, background_legend(editor), true), plain_background);
    QCOMPARE(buffer_codes(editor, foreground_legend(editor), false),
             QString(foreground).replace(QRegularExpression(QStringLiteral("[ZW]")), QStringLiteral(".")));
}

// ---- language and colour changes over the whole buffer ----------------------

// A syntax tag enters at the top when its token type is first met, below the
// search tags, and keeps its rank when it is configured again.
void TestHighlighting::syntax_tag_ranks()
{
    const QStringList fixed{"zenkaku",          "ascii_letter",    "ascii_digit",        "ascii_symbol",
                            "fullwidth",        "halfwidth_kana",  "other_unicode",      "whitespace_half",
                            "whitespace_tab",   "whitespace_zenkaku"};
    QCOMPARE(editor->tag_table.names_in_rank_order(), fixed + QStringList({"highlight", "search_current"}));

    const QString code = QStringLiteral("x = 1  # c\ndef f(): return 'a'\n");
    QTextCursor(editor->text->document()).insertText(code);
    QCoreApplication::processEvents();

    QStringList first_met;
    LineState state;
    for (const QString &line : code.split(QLatin1Char('\n'))) {
        const LineLexResult lexed = editor->lexer->lex_line(line, state);
        state = lexed.end_state;
        for (const TokenSpan &token : lexed.tokens) {
            const QString name = QStringLiteral("_syntax_") + editor->lexer_service.token_types().full_name(token.type);
            if (!first_met.contains(name))
                first_met << name;
        }
    }
    QVERIFY(first_met.size() > 6);
    const QStringList expected = fixed + first_met + QStringList({"highlight", "search_current"});
    QCOMPARE(editor->tag_table.names_in_rank_order(), expected);

    editor->syntax_colors.set(QStringLiteral("dark"), QStringLiteral("name"), QStringLiteral("#123456"));
    editor->_apply_color_configuration();
    editor->set_light_theme();
    choose_language(QStringLiteral("python"));
    QCOMPARE(editor->tag_table.names_in_rank_order(), expected);
    QCOMPARE(editor->_configured_tags(), (QSet<QString>(first_met.begin(), first_met.end())));
}

void TestHighlighting::language_round_trip()
{
    const QString source = read_text(QStringLiteral(TEST_DATA_DIR "/lexer/python.py")).repeated(8);
    QVERIFY(!source.isEmpty());
    editor->text->setPlainText(source);
    set_marks(true, false);
    const QStringList python = display_of(editor);
    QCOMPARE(tokens_shown_wrong(editor, 0, editor->text->document()->blockCount() - 1), QString());

    choose_language(QStringLiteral("text"));
    const QStringList text = display_of(editor);
    QVERIFY(text != python);
    // In the text mode the first line shows the class colours.
    const Legend legend = foreground_legend(editor);
    QCOMPARE(legend.code_of(seen_at(editor, 0).foreground), QLatin1Char('S'));  // '#'
    QCOMPARE(legend.code_of(seen_at(editor, 2).foreground), QLatin1Char('S'));  // '/'
    QCOMPARE(legend.code_of(seen_at(editor, 3).foreground), QLatin1Char('L'));  // 'u'

    choose_language(QStringLiteral("python"));
    QCOMPARE(display_of(editor), python);
}

// The text mode lexes nothing; coming back to the lexer the tokens came
// from keeps those of unchanged lines, so every line changed meanwhile must
// be lexed again, and the lines below it as far as its end state reaches.
void TestHighlighting::edits_in_the_text_mode_show_on_return_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");

    QTest::newRow("a comment opened above three lines") << "cpp" << "int a;\nint b;\nint c;" << 0 << "/*";
    QTest::newRow("characters at a comment's end") << "python" << "# ab\nx = 1" << 4 << "cd";
    QTest::newRow("a string closed mid-file") << "python" << "x = 1\ns = '''\nabc\n'''\ny = 2" << 10 << "'''";
    QTest::newRow("a line broken in two") << "javascript" << "let a = 1; /* b */ let c;" << 11 << "\n";
}

void TestHighlighting::edits_in_the_text_mode_show_on_return()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(int, position);
    QFETCH(QString, typed);

    choose_language(language);
    editor->text->setPlainText(source);
    QCoreApplication::processEvents();
    choose_language(QStringLiteral("text"));
    QTextCursor cursor(editor->text->document());
    cursor.setPosition(position);
    editor->text->setTextCursor(cursor);
    type(typed);
    QCoreApplication::processEvents();
    choose_language(language);
    QCoreApplication::processEvents();
    QCOMPARE(tokens_shown_wrong(editor, 0, editor->text->document()->blockCount() - 1), QString());
}

void TestHighlighting::same_language_again_changes_nothing()
{
    type(QStringLiteral("import os  # 漢字\nx = '''a\nb''' + 2\n"));
    set_marks(true, true);
    const QStringList before = display_of(editor);
    const QStringList rank_order = editor->tag_table.names_in_rank_order();
    choose_language(QStringLiteral("python"));
    QCOMPARE(display_of(editor), before);
    QCOMPARE(editor->tag_table.names_in_rank_order(), rank_order);
    QCOMPARE(editor->language_label->text(), QStringLiteral("現在の言語モード：python"));
}

void TestHighlighting::colour_change_reaches_every_token()
{
    const SystemSample typing(QStringLiteral("/usr/lib/python3.*/typing.py"));
    SKIP_UNLESS_PRESENT(typing);
    show_long_source(typing.path());
    const int last_visible = editor->text->last_visible_block_number();
    QVERIFY(last_visible < 100);

    editor->syntax_colors.set(QStringLiteral("dark"), QStringLiteral("keyword"), QStringLiteral("#FF0000"));
    editor->_apply_color_configuration();
    // The lines far below wait for their turn.
    QVERIFY(!editor->highlighter()->is_complete());

    // At once on screen, before anything else runs.
    int keywords = 0;
    QCOMPARE(tokens_shown_wrong(editor, 0, last_visible, QStringLiteral("keyword"), &keywords), QString());
    QVERIFY(keywords > 10);

    // And on every line below, once they are asked for (all kept, so that
    // the whole file is looked at at once).
    editor->highlighter()->set_formatted_line_capacity(std::numeric_limits<int>::max());
    editor->highlighter()->ensure_all();
    keywords = 0;
    const int last = editor->text->document()->blockCount() - 1;
    QCOMPARE(tokens_shown_wrong(editor, 0, last, QStringLiteral("keyword"), &keywords), QString());
    QVERIFY(keywords > 1000);
}

void TestHighlighting::other_theme_colour_shows_at_its_switch()
{
    const SystemSample argparse(QStringLiteral("/usr/lib/python3.*/argparse.py"));
    SKIP_UNLESS_PRESENT(argparse);
    const QString source = read_text(argparse.path());
    QVERIFY2(!source.isEmpty(), qPrintable(argparse.path()));
    editor->text->setPlainText(source);
    const QStringList dark = display_of(editor);

    editor->syntax_colors.set(QStringLiteral("light"), QStringLiteral("string"), QStringLiteral("#00FF00"));
    editor->_apply_color_configuration();
    QCOMPARE(display_of(editor), dark);

    editor->set_light_theme();
    editor->highlighter()->set_formatted_line_capacity(std::numeric_limits<int>::max());
    editor->highlighter()->ensure_all();
    int strings = 0;
    const int last = editor->text->document()->blockCount() - 1;
    QCOMPARE(tokens_shown_wrong(editor, 0, last, QStringLiteral("string"), &strings), QString());
    QVERIFY(strings > 500);
    const int string_type = editor->lexer_service.token_types().find(QStringLiteral("Python.String"));
    QVERIFY(string_type >= 0);
    QCOMPARE(editor->_token_color(string_type), QStringLiteral("#00FF00"));
}

void TestHighlighting::theme_round_trip()
{
    type(QStringLiteral("def f(x):\n\treturn '漢　字' + x  # ｶﾅ\n"));
    set_marks(true, true);
    const auto widget_colours = [this] {
        return QStringList{editor->text->palette().color(QPalette::Base).name(),
                           editor->text->palette().color(QPalette::Text).name(),
                           editor->tag_table.selection_style().background->name(),
                           editor->tag_table.selection_style().foreground->name(),
                           editor->line_numbers->background_color().name(),
                           editor->line_numbers->foreground_color().name(),
                           editor->status_bar->palette().color(QPalette::Window).name(),
                           editor->status_bar->palette().color(QPalette::WindowText).name()};
    };
    const QStringList dark_display = display_of(editor);
    const QStringList dark_widgets = widget_colours();
    QCOMPARE(dark_widgets, (QStringList{"#1e1e1e", "#d4d4d4", "#264f78", "#ffffff", "#252526", "#858585",
                                        "#252526", "#858585"}));

    editor->set_light_theme();
    QVERIFY(display_of(editor) != dark_display);
    QCOMPARE(widget_colours(), (QStringList{"#ffffff", "#24292f", "#b6d7ff", "#000000", "#f6f8fa", "#57606a",
                                            "#f6f8fa", "#57606a"}));
    QCOMPARE(tokens_shown_wrong(editor, 0, 2), QString());

    editor->set_dark_theme();
    QCOMPARE(display_of(editor), dark_display);
    QCOMPARE(widget_colours(), dark_widgets);
}

// ---- the selection, on pixels -----------------------------------------------

void TestHighlighting::selection_on_pixels_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("zenkaku");
    QTest::addColumn<bool>("whitespace");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("select_from");  // characters
    QTest::addColumn<int>("select_to");
    QTest::addColumn<int>("cell_from");    // the characters looked at
    QTest::addColumn<int>("cell_to");
    QTest::addColumn<QString>("background");  // expected cell background
    QTest::addColumn<QString>("glyphs");      // expected glyph colour, "-" for none
    QTest::addColumn<QString>("absent");      // a colour that must not show in the cell

    QTest::newRow("selected keyword: keyword colour on the selection")
        << "python" << false << false << "def f(): pass" << 0 << 6 << 0 << 3 << "#264F78" << "#569CD6" << "#FFFFFF";
    QTest::newRow("unselected keyword: keyword colour on the text area")
        << "python" << false << false << "def f(): pass" << 4 << 6 << 0 << 3 << "#1E1E1E" << "#569CD6" << "#264F78";
    QTest::newRow("selected full-width run: red, not the selection")
        << "text" << true << false << "ab漢字cd" << 0 << 6 << 2 << 4 << "#D32F2F" << "#D6D6D6" << "#264F78";
    QTest::newRow("selected full-width run in a comment: red under the comment colour")
        << "python" << true << false << "# 漢字" << 0 << 4 << 2 << 4 << "#D32F2F" << "#6A9955" << "#264F78";
    QTest::newRow("selected untagged space in the text mode: the selection")
        << "text" << false << false << "a b" << 0 << 3 << 1 << 2 << "#264F78" << "-" << "#1E1E1E";
    QTest::newRow("selected marked space: the mark, not the selection")
        << "text" << false << true << "a b" << 0 << 3 << 1 << 2 << "#569CD6" << "-" << "#264F78";
}

void TestHighlighting::selection_on_pixels()
{
    QFETCH(QString, language);
    QFETCH(bool, zenkaku);
    QFETCH(bool, whitespace);
    QFETCH(QString, typed);
    QFETCH(int, select_from);
    QFETCH(int, select_to);
    QFETCH(int, cell_from);
    QFETCH(int, cell_to);
    QFETCH(QString, background);
    QFETCH(QString, glyphs);
    QFETCH(QString, absent);

    choose_language(language);
    set_marks(zenkaku, whitespace);
    type(typed);
    select(select_from, select_to);
    // The cursor stands at the end of the selection, away from the cell.
    QVERIFY(select_to >= cell_to || select_to <= cell_from);

    const QString text = editor->text->toPlainText();
    QTextCursor at = editor->text->textCursor();
    at.setPosition(code_points::to_utf16(text, cell_from));
    const QRect left = editor->text->cursorRect(at);
    at.setPosition(code_points::to_utf16(text, cell_to));
    const QRect right = editor->text->cursorRect(at);
    QCOMPARE(left.top(), right.top());
    // The cell, one pixel in from each side so no neighbour is counted.
    const QRect cell = QRect(QPoint(left.left() + 1, left.top() + 1), QPoint(right.left() - 2, left.bottom() - 1));
    QVERIFY(cell.width() > 4 && cell.height() > 8);

    const QImage image = editor->text->viewport()->grab().toImage();
    const int area = cell.width() * cell.height();
    const int background_pixels = count_near(image, cell, QColor(background));
    QVERIFY2(background_pixels > area / 2,
             qPrintable(QStringLiteral("%1 of %2 pixels in %3").arg(background_pixels).arg(area).arg(background)));
    if (glyphs != QLatin1String("-")) {
        const int glyph_pixels = count_near(image, cell, QColor(glyphs), 24);
        QVERIFY2(glyph_pixels > 4, qPrintable(QStringLiteral("%1 pixels in %2").arg(glyph_pixels).arg(glyphs)));
    }
    QCOMPARE(count_near(image, cell, QColor(absent)), 0);
}

// ---- colours follow every change of the text ----------------------------------

// A change whose colours reach far down leaves the lines out of view for
// later; scrolling to them shows them right when they are drawn.
void TestHighlighting::lines_scrolled_into_view_are_current()
{
    const SystemSample typing(QStringLiteral("/usr/lib/python3.*/typing.py"));
    SKIP_UNLESS_PRESENT(typing);
    show_long_source(typing.path());

    // Idle lexing waits, so that the lines below are still to be lexed
    // however fast this machine lexes.
    const BufferHighlighter::IdleHold hold(*editor->highlighter());
    QTextCursor cursor(editor->text->document()->findBlockByNumber(30));
    cursor.insertText(QStringLiteral("\"\"\""));
    QCoreApplication::processEvents();
    QVERIFY(!editor->highlighter()->is_complete());

    for (const int line : {editor->text->document()->blockCount() - 1, 1500, 0}) {
        editor->text->setTextCursor(QTextCursor(editor->text->document()->findBlockByNumber(line)));
        editor->text->ensureCursorVisible();
        QCoreApplication::processEvents();
        const int last_visible = editor->text->last_visible_block_number();
        QVERIFY(last_visible >= line);
        QCOMPARE(tokens_shown_wrong(editor, editor->text->first_visible_block_number(), last_visible), QString());
    }
}

// A new language far down a file whose lexing cannot reach the screen at
// once: the screen shows no syntax colours rather than wrong ones, and gets
// them when the idle lexing reaches it, with nothing else asking for a paint
// (the text area has no focus, so no cursor blinks).
void TestHighlighting::screen_beyond_the_lexing_is_coloured_when_reached()
{
    const SystemSample typing(QStringLiteral("/usr/lib/python3.*/typing.py"));
    SKIP_UNLESS_PRESENT(typing);
    show_long_source(typing.path());
    QTextDocument *document = editor->text->document();
    editor->text->setTextCursor(QTextCursor(document->findBlockByNumber(1500)));
    editor->text->ensureCursorVisible();
    editor->text->clearFocus();
    wait_until_nothing_paints(editor->text->viewport());
    QVERIFY(editor->highlighter()->is_complete());
    const int first = editor->text->first_visible_block_number();
    const int last = editor->text->last_visible_block_number();
    QVERIFY(last >= 1500);

    editor->highlighter()->set_view_lex_budget(0);
    {
        const BufferHighlighter::IdleHold hold(*editor->highlighter());
        choose_language(QStringLiteral("javascript"));
        QCoreApplication::processEvents();
        QVERIFY(!editor->highlighter()->is_complete());
        const QColor plain = editor->text->palette().color(QPalette::Text);
        for (QTextBlock block = document->findBlockByNumber(first); block.blockNumber() <= last; block = block.next()) {
            for (int i = 0; i < block.text().size(); ++i)
                QCOMPARE(seen_at(editor, block.position() + i).foreground, plain);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(tokens_shown_wrong(editor, first, last), QString(), 20000);
}

void TestHighlighting::colours_follow_every_change_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("insertion through a cursor") << "cursor";
    QTest::newRow("input method commit") << "input method";
    QTest::newRow("undo of typing") << "undo";
    QTest::newRow("redo") << "redo";
    QTest::newRow("removal through a cursor") << "remove";
}

void TestHighlighting::colours_follow_every_change()
{
    QFETCH(QString, change);

    QString source;
    for (int i = 0; i < 80; ++i)
        source += QStringLiteral("value_%1 = compute(%1, 'x')  # step %1\n").arg(i);
    editor->text->setPlainText(source);
    QCoreApplication::processEvents();
    const int last_visible = editor->text->last_visible_block_number();
    QVERIFY(last_visible > 5 && last_visible < 70);

    // Each change opens or closes a string at the top of the buffer, which
    // changes the colours of every line below.
    QTextCursor cursor(editor->text->document());
    cursor.setPosition(editor->text->document()->findBlockByNumber(2).position());
    if (change == QLatin1String("cursor")) {
        cursor.insertText(QStringLiteral("'''"));
    } else if (change == QLatin1String("input method")) {
        editor->text->setTextCursor(cursor);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\"\"\""));
        QCoreApplication::sendEvent(editor->text, &commit);
    } else if (change == QLatin1String("undo") || change == QLatin1String("redo")) {
        editor->text->setTextCursor(cursor);
        type(QStringLiteral("'''"));
        QCoreApplication::processEvents();
        QCOMPARE(tokens_shown_wrong(editor, 0, last_visible), QString());
        editor->undo();
        if (change == QLatin1String("redo")) {
            QCoreApplication::processEvents();
            QCOMPARE(tokens_shown_wrong(editor, 0, last_visible), QString());
            editor->redo();
        }
    } else {
        cursor.insertText(QStringLiteral("'''"));
        editor->on_key_release();  // as after a key: the string is shown open
        cursor.setPosition(cursor.position() - 3, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    QCoreApplication::processEvents();
    QCOMPARE(tokens_shown_wrong(editor, 0, last_visible), QString());
}

// Two edits with no repaint between them (keys handled in a burst): the
// first leaves lexing behind, the second is typed into a line whose next
// line has never been shown. That next line must not be lexed from a start
// that is not yet known.
void TestHighlighting::two_edits_before_a_repaint()
{
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("x = 1");
    lines << QStringLiteral("s = \"\"\"");
    for (int i = 62; i <= 200; ++i)
        lines << QStringLiteral("def if return while");
    lines << QStringLiteral("\"\"\"");
    for (int i = 202; i <= 300; ++i)
        lines << QStringLiteral("def f(): return 2");
    editor->text->setPlainText(lines.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
    // A jump of the scrollbar: the lines in between are never shown. All
    // lines are lexed, as after the idle lexing, none formatted off screen.
    editor->text->verticalScrollBar()->setValue(230);
    QTRY_VERIFY(editor->highlighter()->is_complete());

    QTextCursor split(editor->text->document()->findBlockByNumber(4));
    split.movePosition(QTextCursor::EndOfBlock);
    split.insertText(QStringLiteral("\n"));
    QTextCursor typed(editor->text->document()->findBlockByNumber(150));
    typed.insertText(QStringLiteral("z"));
    QCoreApplication::processEvents();
    editor->highlighter()->ensure_all();
    QCOMPARE(tokens_shown_wrong(editor, 0, editor->text->document()->blockCount() - 1), QString());
}

// With wrapping on, the white space at which a line wraps is still a cell in
// its mark's colour: Qt leaves the white space ending a wrapped display
// line undrawn.
void TestHighlighting::white_space_at_a_wrap_shows_its_mark_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("trailing");  // separators after the last word
    QTest::newRow("space") << QStringLiteral(" ") << QStringLiteral("half") << 0;
    QTest::newRow("ideographic space") << QStringLiteral("\u3000") << QStringLiteral("zenkaku") << 0;
    QTest::newRow("tab") << QStringLiteral("\t") << QStringLiteral("tab") << 0;
    // More than the last display line holds: they hang past its end too.
    QTest::newRow("spaces ending the text") << QStringLiteral(" ") << QStringLiteral("half") << 30;
}

void TestHighlighting::white_space_at_a_wrap_shows_its_mark()
{
    QFETCH(QString, separator);
    QFETCH(QString, mark);
    QFETCH(int, trailing);
    choose_language(QStringLiteral("text"));
    set_marks(false, true);
    editor->toggle_wrap(true);
    root->resize(500, 300);
    QStringList words;
    for (int i = 0; i < 14; ++i)
        words << QStringLiteral("word");
    editor->text->setPlainText(words.join(separator) + separator.repeated(trailing));
    QCoreApplication::processEvents();
    const QTextBlock block = editor->text->document()->firstBlock();
    QVERIFY(block.layout()->lineCount() > 1);

    const ThemeColours theme = ThemeColours::for_theme(editor->theme_mode);
    const QColor colour =
        *(mark == QLatin1String("half")      ? theme.whitespace_half
          : mark == QLatin1String("zenkaku") ? theme.whitespace_zenkaku
                                             : theme.whitespace_tab)
             .background;
    const QImage image = editor->text->viewport()->grab().toImage();
    int at_wraps = 0;
    int trailing_checked = 0;
    for (int i = 0; i < block.length() - 1; ++i) {
        if (block.text().at(i) != separator.at(0))
            continue;
        const QTextLine line = block.layout()->lineForTextPosition(i);
        QTextCursor at(block);
        at.setPosition(block.position() + i);
        const QRect left = editor->text->cursorRect(at);
        const int width = int(line.cursorToX(i + 1) - line.cursorToX(i));
        const QRect cell(QPoint(left.left() + 1, left.top() + 1), QPoint(left.left() + width - 2, left.bottom() - 1));
        // Past the view's edge nothing can show (Qt puts such spaces at the
        // edge, with no width).
        if (cell.width() <= 2 || cell.right() >= image.width())
            continue;
        trailing_checked += i >= block.length() - 1 - trailing;
        at_wraps += i == line.textStart() + line.textLength() - 1;
        QVERIFY2(count_near(image, cell, colour) > cell.width() * cell.height() / 2,
                 qPrintable(QStringLiteral("the white space at %1 shows no mark").arg(i)));
    }
    QVERIFY(at_wraps > 0);
    QCOMPARE(trailing_checked > 0, trailing > 0);
}

// ---- search marks that move with the text -----------------------------------

void TestHighlighting::search_marks_follow_edits_data()
{
    QTest::addColumn<QString>("before");     // the text, matches in [], the current match in {}
    QTest::addColumn<QStringList>("steps");  // "at:N" (cursor), "type:TEXT", "backspace", "undo", "remove:FROM:TO"
    QTest::addColumn<QString>("expected");   // mark_codes() after the steps

    QTest::newRow("typed before the marks on their line")
        << "x = '[ab]' + {cd}" << QStringList{"at:0", "type:yy"} << ".......MM....CC";
    QTest::newRow("a line typed above") << "x = '[ab]' + {cd}" << QStringList{"at:0", "type:z = 1\n"}
                                        << ".....|.....MM....CC";
    QTest::newRow("the line above removed") << "y = 2\nx = '[ab]' + {cd}" << QStringList{"remove:0:6"}
                                            << ".....MM....CC";
    QTest::newRow("typed inside a match: it grows") << "x = '[ab]' + {cd}" << QStringList{"at:6", "type:Q"}
                                                    << ".....MMM....CC";
    QTest::newRow("typed right after a match: outside") << "x = '[ab]' + {cd}" << QStringList{"at:7", "type:Q"}
                                                        << ".....MM.....CC";
    QTest::newRow("Backspace inside a match: it shrinks") << "x = '[ab]' + {cd}" << QStringList{"at:7", "backspace"}
                                                          << ".....M....CC";
    QTest::newRow("Return typed inside a match: it goes over both lines")
        << "x = '[ab]' + {cd}" << QStringList{"at:6", "type:\n"} << ".....M|M....CC";
    QTest::newRow("the current match's text removed, then back by undo: no mark")
        << "x = '[ab]' + {cd}" << QStringList{"remove:11:13", "undo"} << ".....MM......";
}

void TestHighlighting::search_marks_follow_edits()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    const MarkedText marked = parse_marked(before);
    editor->text->setPlainText(marked.text);
    editor->highlighter()->match_ranges().set_ranges(marked.ranges);
    editor->highlighter()->current_match_ranges().set_ranges(marked.current);
    editor->highlight_syntax();
    // Shown at once where they were set.
    QString at_first = QString(marked.text).replace(QRegularExpression(QStringLiteral("[^\\n]")), QStringLiteral("."));
    for (const auto &[ranges, code] : {std::pair(marked.ranges, QLatin1Char('M')), std::pair(marked.current, QLatin1Char('C'))}) {
        for (const MovingRanges::Range &range : ranges)
            at_first.replace(range.start, range.length, QString(range.length, code));
    }
    QCOMPARE(mark_codes(editor), at_first.replace(QLatin1Char('\n'), QLatin1Char('|')));

    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(':'));
        QTextCursor cursor = editor->text->textCursor();
        if (parts[0] == QLatin1String("at")) {
            cursor.setPosition(parts[1].toInt());
            editor->text->setTextCursor(cursor);
        } else if (parts[0] == QLatin1String("type")) {
            type(parts[1]);
        } else if (parts[0] == QLatin1String("backspace")) {
            QTest::keyClick(editor->text, Qt::Key_Backspace);
        } else if (parts[0] == QLatin1String("undo")) {
            editor->undo();
        } else {
            cursor.setPosition(parts[1].toInt());
            cursor.setPosition(parts[2].toInt(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(mark_codes(editor), expected);

    // Above every other tag in either theme.
    editor->set_light_theme();
    QCOMPARE(mark_codes(editor), expected);
}

// Marks over every line of a large file, then others in their place: the
// lines scrolled into view show the marks of the moment.
void TestHighlighting::search_marks_over_a_large_file()
{
    const QString source = read_text(QStringLiteral("/usr/lib/python3.11/typing.py"));
    QVERIFY2(source.count(QLatin1Char('\n')) > 2000, "the system's typing.py is missing");
    editor->text->setPlainText(source);
    QCoreApplication::processEvents();
    QTextDocument *document = editor->text->document();

    // Two characters of every line long enough, `offset` from its start.
    const auto marks_at = [&](int offset) {
        QVector<MovingRanges::Range> ranges;
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            if (block.text().size() >= offset + 3)
                ranges.append({block.position() + offset, 2});
        }
        return ranges;
    };
    // The visible lines' codes, each as the marks at `offset` make it.
    const auto wrong_on_screen = [&](int offset) -> QString {
        const QStringList lines = mark_codes(editor).split(QLatin1Char('|'));
        for (int line = editor->text->first_visible_block_number(); line <= editor->text->last_visible_block_number();
             ++line) {
            const int size = lines[line].size();
            QString expected(size, QLatin1Char('.'));
            if (size >= offset + 3)
                expected.replace(offset, 2, QStringLiteral("MM"));
            if (lines[line] != expected)
                return QStringLiteral("line %1: %2 instead of %3").arg(line).arg(lines[line], expected);
        }
        return QString();
    };

    for (const int offset : {0, 1}) {
        editor->highlighter()->match_ranges().set_ranges(marks_at(offset));
        editor->highlight_syntax();
        for (const int line : {0, document->blockCount() - 1, 1700}) {
            editor->text->setTextCursor(QTextCursor(document->findBlockByNumber(line)));
            editor->text->ensureCursorVisible();
            QCoreApplication::processEvents();
            QVERIFY(editor->text->last_visible_block_number() >= line);
            QCOMPARE(wrong_on_screen(offset), QString());
        }
    }
}

// Opening a file and lexing it while idle keeps per-line data (tokens,
// formats) only for the lines that were shown; the rest hold a number in
// their block. A pass that went on down the file would hold it for all.
void TestHighlighting::opened_file_keeps_data_only_for_shown_lines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.py"));
    QString source = QStringLiteral("'''\n");
    for (int i = 0; i < 4000; ++i)
        source += QStringLiteral("value_%1 = compute(%1, 'x')  # step %1\n").arg(i);
    QVERIFY(test_files::put_bytes(path, source.toUtf8()));
    dialogs.open_paths.enqueue(path);
    editor->open_file();
    QCOMPARE(editor->text->document()->blockCount(), 4002);
    while (!editor->highlighter()->is_complete())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    int with_data = 0;
    for (QTextBlock block = editor->text->document()->firstBlock(); block.isValid(); block = block.next())
        with_data += block.userData() ? 1 : 0;
    const int shown = editor->text->last_visible_block_number() + 1;
    QVERIFY2(with_data <= 2 * shown, qPrintable(QStringLiteral("%1 lines hold data, %2 shown").arg(with_data).arg(shown)));
    QCOMPARE(tokens_shown_wrong(editor, 0, shown - 1), QString());
}

// Paging down a long file and back: the lines left far behind let go of
// their tokens and of the lines and glyphs their layout and paint left, so
// that the memory of a read-through is mostly that of a few thousand lines,
// and show their exact colours when they come back on screen.
void TestHighlighting::paging_through_keeps_formats_only_near_the_screen()
{
    QString source;
    for (int i = 0; i < 3500; ++i)
        source += QStringLiteral("def step_%1(a, b='全角'):  # %1\n    return a + %1\n").arg(i);
    editor->text->setPlainText(source);
    QCoreApplication::processEvents();
    QTextDocument *document = editor->text->document();
    const auto formatted_lines = [document] {
        int count = 0;
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
            count += block.userData() || block.layout()->lineCount() > 0 ? 1 : 0;
        return count;
    };

    int most = 0;
    while (editor->text->last_visible_block_number() < document->blockCount() - 1) {
        QTest::keyClick(editor->text, Qt::Key_PageDown);
        QCoreApplication::processEvents();
        most = std::max(most, formatted_lines());
    }
    const int screen = editor->text->last_visible_block_number() - editor->text->first_visible_block_number() + 1;
    // The lines kept, and those Qt lays out around the screen to move by a
    // page.
    QVERIFY2(most <= 2000 + 3 * screen, qPrintable(QStringLiteral("%1 lines laid out or holding tokens").arg(most)));
    QVERIFY(most >= 2000);
    // The screen still shows its colours.
    const int last = document->blockCount() - 1;
    QCOMPARE(tokens_shown_wrong(editor, last - screen + 1, last), QString());

    // Back to lines let go long ago.
    for (const int line : {0, 3000}) {
        editor->text->setTextCursor(QTextCursor(document->findBlockByNumber(line)));
        editor->text->ensureCursorVisible();
        QCoreApplication::processEvents();
        QCOMPARE(tokens_shown_wrong(editor, editor->text->first_visible_block_number(),
                                    editor->text->last_visible_block_number()),
                 QString());
    }
}

// A character typed in a line repaints that line, not the whole view: a
// highlighter that re-formats lines below it inside the edit makes Qt
// repaint everything on each key.
void TestHighlighting::typing_repaints_only_its_line_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("python") << "python";
    QTest::newRow("text") << "text";
}

void TestHighlighting::typing_repaints_only_its_line()
{
    QFETCH(QString, language);
    choose_language(language);
    QString source;
    for (int i = 0; i < 200; ++i)
        source += QStringLiteral("value_%1 = compute(%1, 'x')  # step %1\n").arg(i);
    editor->text->setPlainText(source);
    editor->text->setTextCursor(QTextCursor(editor->text->document()->findBlockByNumber(10)));
    editor->text->setFocus();
    wait_until_nothing_paints(editor->text->viewport());

    PaintedArea painted(editor->text->viewport());
    QTest::keyClick(editor->text, Qt::Key_Z);
    QTest::keyClick(editor->text, Qt::Key_Space);
    QTRY_VERIFY(!painted.region.isEmpty());
    QTest::qWait(50);
    const int line_height = editor->text->fontMetrics().height();
    QVERIFY2(painted.region.boundingRect().height() <= 3 * line_height,
             qPrintable(QStringLiteral("repainted %1 px of %2 px, lines %3 px high")
                            .arg(painted.region.boundingRect().height())
                            .arg(editor->text->viewport()->height())
                            .arg(line_height)));
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
