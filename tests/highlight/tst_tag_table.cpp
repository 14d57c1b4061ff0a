/*
 * Checks how TagTable picks the colours of a character that carries several tags. Foreground and
 * background are each taken from the highest-ranked tag that sets them, then from the selection
 * style if the character is selected, and otherwise stay unset. The data-driven cases start from
 * startup_table, apply text steps, turn tag names into ids and compare the resolved colours as
 * texts. The other tests cover ranks and ids: a new tag enters on top, configuring it again keeps
 * its place, raising moves it to the top, and its id stays the same.
 */
#include <QtTest>

#include "colour/default_colours.h"
#include "colour/theme_colours.h"
#include "highlight/tag_table.h"

namespace {

QString hex(const std::optional<QColor> &c)
{
    // QColor gives its name in lower case, while the rows are written in upper case. "-" stands
    // for an option that neither a tag nor the selection supplied.
    return c ? c->name().toUpper() : QStringLiteral("-");
}

// Reverse of hex: "-" becomes an empty optional, which lets a lower tag supply the option, and not
// an invalid colour.
std::optional<QColor> colour(const QString &text)
{
    if (text == QLatin1String("-"))
        return std::nullopt;
    return QColor(text);
}

// The tags as the editor has them after start-up in `theme`: the styles of
// the first tag configuration, in its order, then the search tags raised.
TagTable startup_table(const QString &theme)
{
    const ThemeColours fixed = ThemeColours::for_theme(theme);
    const ColourTable zenkaku = default_colours::zenkaku_colors();
    const ColourTable text_mode = default_colours::text_mode_colors();
    TagTable table;
    // The selection is set apart from the tags: it takes no place in the rank order, and resolve
    // falls back on it only where no tag sets the option.
    table.set_selection_style(fixed.selection_style());
    // The first tag configured gets the lowest rank, so zenkaku starts at rank 0 and later tags
    // cover it where they set the same option.
    table.configure("zenkaku", {QColor(zenkaku.value(theme, "foreground")),
                                QColor(zenkaku.value(theme, "background"))});
    // These styles set a foreground only, so a text class on a zenkaku character leaves the
    // zenkaku background showing. The order of keys() becomes the rank order that
    // startup_rank_order expects.
    for (const QString &key : text_mode.keys())
        table.configure(key, {QColor(text_mode.value(theme, key)), std::nullopt});
    table.configure("highlight", fixed.highlight);
    table.configure("search_current", fixed.search_current);
    table.configure("whitespace_half", fixed.whitespace_half);
    table.configure("whitespace_tab", fixed.whitespace_tab);
    table.configure("whitespace_zenkaku", fixed.whitespace_zenkaku);
    // Configured before the whitespace tags, the search tags sit below them until raised. The one
    // raised last ends on top, so search_current must follow highlight.
    table.raise("highlight");
    table.raise("search_current");
    return table;
}

// Steps: "configure NAME FOREGROUND BACKGROUND" ("-" for an option not set)
// or "raise NAME".
void run_steps(TagTable &table, const QStringList &steps)
{
    // Steps run in the order given, since ranks depend on it. A first word other than configure is
    // taken as raise, and a configure step needs both colours, "-" included.
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("configure"))
            table.configure(words[1], {colour(words[2]), colour(words[3])});
        else
            table.raise(words[1]);
    }
}

QVector<int> ids_of(const TagTable &table, const QStringList &names)
{
    QVector<int> ids;
    // Each name must already be configured, because the optional id is dereferenced directly;
    // resolution therefore runs its steps before calling this.
    for (const QString &name : names)
        ids.append(*table.id(name));
    return ids;
}

}  // namespace

class TestTagTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolution_data();
    void resolution();
    void startup_rank_order();
    void ranks_follow_configure_and_raise();
    void ids_are_stable();
};

void TestTagTable::resolution_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("steps");  // after start-up
    QTest::addColumn<QStringList>("on_char");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("foreground");  // "-": the text area's own
    QTest::addColumn<QString>("background");

    const QString keyword = "configure _syntax_Keyword #569CD6 -";
    const QString name = "configure _syntax_Name #9CDCFE -";
    const QString ws_syntax = "configure _syntax_Text #D4D4D4 -";
    // Same order as at start-up. A row that adds syntax tags needs both steps to get the search
    // tags back above them.
    const QString raise_search_tags[] = {"raise highlight", "raise search_current"};

    QTest::newRow("untagged") << "dark" << QStringList() << QStringList() << false << "-" << "-";
    QTest::newRow("untagged, selected")
        << "dark" << QStringList() << QStringList() << true << "#FFFFFF" << "#264F78";
    QTest::newRow("untagged, selected, light")
        << "light" << QStringList() << QStringList() << true << "#000000" << "#B6D7FF";
    QTest::newRow("keyword") << "dark" << QStringList{keyword} << QStringList{"_syntax_Keyword"} << false
                             << "#569CD6" << "-";
    QTest::newRow("keyword under selection")
        << "dark" << QStringList{keyword} << QStringList{"_syntax_Keyword"} << true << "#569CD6"
        << "#264F78";
    QTest::newRow("text class under selection")
        << "dark" << QStringList() << QStringList{"ascii_letter"} << true << "#8AB4D8" << "#264F78";
    QTest::newRow("full-width character in text mode")
        << "dark" << QStringList() << QStringList{"fullwidth", "zenkaku"} << false << "#D6D6D6"
        << "#D32F2F";
    QTest::newRow("zenkaku run under selection, text mode")
        << "dark" << QStringList() << QStringList{"zenkaku", "fullwidth"} << true << "#D6D6D6"
        << "#D32F2F";
    // _syntax_Name is configured after start-up, so it outranks zenkaku and gives the foreground.
    // It sets no background, so zenkaku's shows, and no option is left for the selection.
    QTest::newRow("zenkaku run under selection, lexer mode")
        << "dark" << QStringList{name} << QStringList{"_syntax_Name", "zenkaku"} << true << "#9CDCFE"
        << "#D32F2F";
    QTest::newRow("zenkaku run over an old text class in lexer mode")
        << "dark" << QStringList{name} << QStringList{"fullwidth", "zenkaku", "_syntax_Name"} << false
        << "#9CDCFE" << "#D32F2F";
    QTest::newRow("zenkaku foreground on ideographic space, text mode")
        << "dark" << QStringList() << QStringList{"zenkaku"} << false << "#FFFFFF" << "#D32F2F";
    QTest::newRow("zenkaku foreground on selected ideographic space")
        << "light" << QStringList() << QStringList{"zenkaku"} << true << "#FFFFFF" << "#D32F2F";
    QTest::newRow("whitespace mark over zenkaku, text mode")
        << "dark" << QStringList() << QStringList{"zenkaku", "whitespace_zenkaku"} << false << "#1E1E1E"
        << "#B5CEA8";
    QTest::newRow("whitespace mark over zenkaku, selected, light")
        << "light" << QStringList() << QStringList{"whitespace_zenkaku", "zenkaku"} << true << "#FFFFFF"
        << "#0A6E3B";
    // _syntax_Text entered last and outranks whitespace_half, so its foreground wins whatever the
    // mark sets; the background comes from the mark below it.
    QTest::newRow("whitespace mark in lexer mode keeps token foreground")
        << "dark" << QStringList{ws_syntax} << QStringList{"_syntax_Text", "whitespace_half"} << false
        << "#D4D4D4" << "#569CD6";
    QTest::newRow("tab mark under selection")
        << "dark" << QStringList() << QStringList{"whitespace_tab"} << true << "#1E1E1E" << "#CE9178";
    QTest::newRow("search match over everything")
        << "dark" << QStringList{name, raise_search_tags[0], raise_search_tags[1]}
        << QStringList{"zenkaku", "fullwidth", "whitespace_zenkaku", "_syntax_Name", "highlight"} << true
        << "#FFFFFF" << "#806000";
    QTest::newRow("current match over match")
        << "dark" << QStringList{keyword, raise_search_tags[0], raise_search_tags[1]}
        << QStringList{"search_current", "_syntax_Keyword", "highlight"} << false << "#000000"
        << "#FF8C00";
    QTest::newRow("current match, light")
        << "light" << QStringList() << QStringList{"search_current", "highlight"} << true << "#000000"
        << "#FF8C00";
    // Without the raise steps the keyword stays above highlight: it supplies #569CD6, and
    // highlight supplies only the background.
    QTest::newRow("new tag enters on top of the search tags")
        << "dark" << QStringList{keyword} << QStringList{"highlight", "_syntax_Keyword"} << false
        << "#569CD6" << "#806000";
    QTest::newRow("raising the search tags puts them back on top")
        << "dark" << QStringList{keyword, raise_search_tags[0], raise_search_tags[1]}
        << QStringList{"highlight", "_syntax_Keyword"} << false << "#FFFFFF" << "#806000";
    // The new zenkaku style must not show here, which proves that the tag stayed below
    // whitespace_zenkaku. Had it moved to the top, the result would be #000000 on #00FF00.
    QTest::newRow("re-configure replaces style and keeps rank")
        << "dark" << QStringList{"configure zenkaku #000000 #00FF00"}
        << QStringList{"zenkaku", "whitespace_zenkaku"} << false << "#1E1E1E" << "#B5CEA8";
    QTest::newRow("re-configured style shows where nothing covers it")
        << "dark" << QStringList{"configure zenkaku #000000 #00FF00"} << QStringList{"zenkaku"} << false
        << "#000000" << "#00FF00";
    QTest::newRow("re-configure drops an option no longer set")
        << "dark" << QStringList{"configure zenkaku - #00FF00"} << QStringList{"zenkaku"} << true
        << "#FFFFFF" << "#00FF00";
    QTest::newRow("raise puts a tag on top")
        << "dark" << QStringList{"raise zenkaku"} << QStringList{"zenkaku", "whitespace_zenkaku"} << false
        << "#FFFFFF" << "#D32F2F";
    QTest::newRow("background-only tag under selection takes selection foreground")
        << "dark" << QStringList{"configure marker - #123456"} << QStringList{"marker"} << true
        << "#FFFFFF" << "#123456";
    // marker is on top with only a background, _syntax_Keyword follows with only a foreground, and
    // zenkaku at rank 0 finds both options taken.
    QTest::newRow("foreground and background from different tags")
        << "dark" << QStringList{keyword, "configure marker - #123456"}
        << QStringList{"marker", "_syntax_Keyword", "zenkaku"} << false << "#569CD6" << "#123456";
}

void TestTagTable::resolution()
{
    QFETCH(QString, theme);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, on_char);
    QFETCH(bool, selected);
    QFETCH(QString, foreground);
    QFETCH(QString, background);

    TagTable table = startup_table(theme);
    run_steps(table, steps);
    const QVector<int> ids = ids_of(table, on_char);
    const ResolvedColours resolved = table.resolve(ids, selected);
    QCOMPARE(hex(resolved.foreground), foreground);
    QCOMPARE(hex(resolved.background), background);

    // Neither the order of the tags on a character nor a repeated tag matters.
    QVector<int> shuffled(ids.crbegin(), ids.crend());
    // Ids a, b become b, a, a, b, which puts reversed order and duplicates into one call. The
    // result has to depend on ranks alone.
    shuffled += ids;
    const ResolvedColours again = table.resolve(shuffled, selected);
    QCOMPARE(hex(again.foreground), foreground);
    QCOMPARE(hex(again.background), background);
}

void TestTagTable::startup_rank_order()
{
    TagTable table = startup_table("dark");
    // The two syntax tags enter above the search tags, so both raises are needed to bring those to
    // ranks 12 and 13.
    run_steps(table, {"configure _syntax_Keyword #569CD6 -", "configure _syntax_Name #9CDCFE -",
                      "raise highlight", "raise search_current"});
    const QStringList lowest_first{
        "zenkaku",         "ascii_letter",    "ascii_digit",        "ascii_symbol",
        "fullwidth",       "halfwidth_kana",  "other_unicode",      "whitespace_half",
        "whitespace_tab",  "whitespace_zenkaku", "_syntax_Keyword", "_syntax_Name",
        "highlight",       "search_current",
    };
    QCOMPARE(table.names_in_rank_order(), lowest_first);
    // Ranks count from 0 at the bottom and must agree with the positions in names_in_rank_order.
    for (int r = 0; r < lowest_first.size(); ++r)
        QCOMPARE(table.rank(*table.id(lowest_first[r])), r);
}

void TestTagTable::ranks_follow_configure_and_raise()
{
    TagTable table;
    table.configure("a", {QColor(Qt::red), std::nullopt});
    table.configure("b", {});
    table.configure("c", {});
    QCOMPARE(table.names_in_rank_order(), QStringList({"a", "b", "c"}));
    table.configure("a", {std::nullopt, QColor(Qt::blue)});  // keeps its rank
    QCOMPARE(table.names_in_rank_order(), QStringList({"a", "b", "c"}));
    // The style is replaced as a whole: the red foreground from the first call is gone, not merged
    // with the new background.
    QCOMPARE(table.style(*table.id("a")), TagStyle({std::nullopt, QColor(Qt::blue)}));
    table.raise("a");
    QCOMPARE(table.names_in_rank_order(), QStringList({"b", "c", "a"}));
    table.raise("a");  // already on top
    QCOMPARE(table.names_in_rank_order(), QStringList({"b", "c", "a"}));
    table.raise("b");
    QCOMPARE(table.names_in_rank_order(), QStringList({"c", "a", "b"}));
    // Raising an unconfigured name changes nothing and adds no tag, as the count of 4 below
    // confirms.
    table.raise("unknown");
    QCOMPARE(table.names_in_rank_order(), QStringList({"c", "a", "b"}));
    table.configure("d", {});
    QCOMPARE(table.names_in_rank_order(), QStringList({"c", "a", "b", "d"}));
    QCOMPARE(table.count(), 4);
}

void TestTagTable::ids_are_stable()
{
    TagTable table = startup_table("dark");
    const int zenkaku = *table.id("zenkaku");
    const int search = *table.id("search_current");
    // configure returns the tag's id, and for a known name that is the existing one, even when the
    // new style sets no option.
    QCOMPARE(table.configure("zenkaku", {}), zenkaku);
    // Moves zenkaku from rank 0 to the top before another tag is added above it; ids obtained
    // earlier must survive both changes.
    table.raise("zenkaku");
    table.configure("_syntax_New", {});
    QCOMPARE(*table.id("zenkaku"), zenkaku);
    QCOMPARE(*table.id("search_current"), search);
    QCOMPARE(table.name(zenkaku), QString("zenkaku"));
    QVERIFY(!table.id("_syntax_Unknown"));
}

QTEST_GUILESS_MAIN(TestTagTable)
#include "tst_tag_table.moc"
