/*
 * Exercises the form logic on plain data: page titles with key and text pairs go in, and either
 * normalized values or a list of complaints comes out. default_pages() builds a form that is
 * entirely valid by joining the page definitions with the default tables; the check tests then
 * spoil or rewrite single entries by page and row index. Those indexes rest on the tab order and
 * the key order, so moving a page or key shifts what they point at.
 */
#include <QtTest>

#include "colour/default_colours.h"
#include "dialogs/colour_form_check.h"
#include "dialogs/colour_page_definition.h"
#include "dialogs/sample_colour.h"

// The checks behind the colour settings that need no window: which pages
// there are, which labels name their rows, what the apply keeps or refuses,
// and what a swatch shows for a text.
class TestColourFormCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pages_in_tab_order();
    void label_group_of_title_data();
    void label_group_of_title();
    void values_kept_in_stored_form_data();
    void values_kept_in_stored_form();
    void invalid_entries_listed_in_page_and_row_order();
    void swatch_colour_of_text_data();
    void swatch_colour_of_text();

private:
    // The six pages, each holding the default values of its inner table.
    static QVector<ColourFormCheck::Page> default_pages();
};

QVector<ColourFormCheck::Page> TestColourFormCheck::default_pages()
{
    // Indexed by the numeric value of ColourTableKind, so the order must stay syntax, text,
    // zenkaku. pages_in_tab_order() pins those values as 0, 1 and 2.
    const ColourTable tables[] = {default_colours::syntax_colors(), default_colours::text_mode_colors(),
                                  default_colours::zenkaku_colors()};
    QVector<ColourFormCheck::Page> pages;
    for (const ColourPageDefinition &definition : ColourPageDefinition::all()) {
        const ColourTable &table = tables[int(definition.table)];
        ColourFormCheck::Page page{definition.title, {}};
        // Rows follow the key order of the table, and the page's theme picks the dark or light
        // colour, so two pages share one table.
        for (const QString &key : table.keys())
            page.entries.append({key, table.value(definition.theme, key)});
        pages << page;
    }
    return pages;
}

void TestColourFormCheck::pages_in_tab_order()
{
    QStringList seen;
    // Flattens each definition to "title table theme" so that one list comparison covers order,
    // table and theme, and a failure prints the page concerned.
    for (const ColourPageDefinition &definition : ColourPageDefinition::all())
        seen << QStringLiteral("%1 %2 %3").arg(definition.title).arg(int(definition.table)).arg(definition.theme);
    QCOMPARE(seen, (QStringList{
                       QStringLiteral("プログラム言語(ダーク) 0 dark"),
                       QStringLiteral("プログラム言語(ライト) 0 light"),
                       QStringLiteral("テキスト(ダーク) 1 dark"),
                       QStringLiteral("テキスト(ライト) 1 light"),
                       QStringLiteral("全角ハイライト(ダーク) 2 dark"),
                       QStringLiteral("全角ハイライト(ライト) 2 light"),
                   }));
    // ASCII parentheses, not the full-width ones.
    QVERIFY(ColourPageDefinition::all().first().title.contains(QLatin1Char('(')));
}

void TestColourFormCheck::label_group_of_title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("group");
    for (const ColourPageDefinition &definition : ColourPageDefinition::all()) {
        // Works the group out from the table kind, while label_group() sees only the title; the
        // rows therefore tie the wording of the titles to the tables behind them.
        const char *group = definition.table == ColourTableKind::Syntax     ? "syntax"
                            : definition.table == ColourTableKind::TextMode ? "text"
                                                                      : "zenkaku";
        QTest::newRow(qPrintable(definition.title)) << definition.title << QString::fromLatin1(group);
    }
    // The syntax word stands second in this text and still decides, so the order of the rules
    // counts, not the position in the title.
    QTest::newRow("both words: the first rule wins") << QStringLiteral("テキスト プログラム言語") << "syntax";
    // The zenkaku group is the fallback, for an empty title as well: an unrecognised title is not
    // reported as an error.
    QTest::newRow("neither word") << QStringLiteral("other") << "zenkaku";
    QTest::newRow("empty") << QString() << "zenkaku";
}

void TestColourFormCheck::label_group_of_title()
{
    QFETCH(QString, title);
    QFETCH(QString, group);
    QCOMPARE(ColourPageDefinition::label_group(title), group);
}

void TestColourFormCheck::values_kept_in_stored_form_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("three digits with blanks") << "  #abc  " << "#AABBCC";
    // U+3000 is the blank a Japanese input method types, so it has to be dropped like an ASCII
    // one.
    QTest::newRow("three digits with ideographic spaces") << QStringLiteral("\u3000#abc\u3000") << "#AABBCC";
    QTest::newRow("tab and line feed around") << "\t#1aF\n" << "#11AAFF";
    QTest::newRow("six digits lower case") << "#d4d4d4" << "#D4D4D4";
    QTest::newRow("mixed case") << "#aBcDeF" << "#ABCDEF";
    QTest::newRow("upper case unchanged") << "#569CD6" << "#569CD6";
}

void TestColourFormCheck::values_kept_in_stored_form()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVector<ColourFormCheck::Page> pages = default_pages();
    pages[3].entries[4].second = typed;  // テキスト(ライト), 半角カナ

    const ColourFormCheck::Result result = ColourFormCheck::check(pages, default_colours::color_labels());
    QVERIFY(result.ok());
    QCOMPARE(result.values.size(), 6);
    // The result holds one list per page, each a series of key and colour pairs in row order; the
    // key is passed through and only the colour is rewritten.
    QCOMPARE(result.values[3][4], qMakePair(QStringLiteral("halfwidth_kana"), stored));
    // Every other value as it was, keys in row order.
    for (int page = 0; page < pages.size(); ++page) {
        QCOMPARE(result.values[page].size(), pages[page].entries.size());
        for (int row = 0; row < pages[page].entries.size(); ++row) {
            // The untouched rows can be compared with the input directly because the defaults are
            // already six upper-case digits, which normalizing leaves as they are.
            if (page != 3 || row != 4)
                QCOMPARE(result.values[page][row], pages[page].entries[row]);
        }
    }
}

void TestColourFormCheck::invalid_entries_listed_in_page_and_row_order()
{
    // The bad entries are planted out of order, page 4 first and then rows 9 and 2 of page 1. The
    // expected list runs page 1 row 2, page 1 row 9, page 4 row 1, so it has to come from walking
    // the form.
    QVector<ColourFormCheck::Page> pages = default_pages();
    pages[4].entries[1].second = QString();            // 全角ハイライト(ダーク), foreground: empty
    pages[1].entries[9].second = QStringLiteral("#12345");  // プログラム言語(ライト), generic: five digits
    pages[1].entries[2].second = QStringLiteral("#１２３");  // プログラム言語(ライト), name: full-width digits
    // "#abc" is acceptable and must not be listed, although it is not yet in stored form.
    pages[0].entries[0].second = QStringLiteral("#abc");     // a valid change on another page

    const ColourFormCheck::Result result = ColourFormCheck::check(pages, default_colours::color_labels());
    QVERIFY(!result.ok());
    // Each line joins the page title with the label of the row, not its key: "generic" on page 1
    // appears as その他. The group for that lookup follows from the page.
    QCOMPARE(result.invalid_lines, (QStringList{
                                       QStringLiteral("プログラム言語(ライト): 名前"),
                                       QStringLiteral("プログラム言語(ライト): その他"),
                                       QStringLiteral("全角ハイライト(ダーク): 全角ハイライト文字"),
                                   }));
    // Nothing is kept, not even the valid change.
    QVERIFY(result.values.isEmpty());
    QCOMPARE(ColourFormCheck::error_title(), QStringLiteral("色コードエラー"));
    // The heading is followed by an empty line and then one line per entry, with no line feed
    // after the last.
    QCOMPARE(ColourFormCheck::error_text(result.invalid_lines),
             QStringLiteral("以下の色コードを確認してください。\n\n"
                            "プログラム言語(ライト): 名前\n"
                            "プログラム言語(ライト): その他\n"
                            "全角ハイライト(ダーク): 全角ハイライト文字"));
}

void TestColourFormCheck::swatch_colour_of_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // "grey" or the colour
    // The rows up to seven digits follow someone typing a colour: the swatch shows one at three
    // digits, falls back to grey at four and five, shows one again at six and loses it at seven.
    QTest::newRow("#") << "#" << "grey";
    QTest::newRow("#1") << "#1" << "grey";
    QTest::newRow("#12") << "#12" << "grey";
    QTest::newRow("#123") << "#123" << "#112233";
    QTest::newRow("#1234") << "#1234" << "grey";
    QTest::newRow("#12345") << "#12345" << "grey";
    QTest::newRow("#123456") << "#123456" << "#123456";
    QTest::newRow("#1234567") << "#1234567" << "grey";
    // White space around the text is ignored, as it is when the form is applied, so the swatch
    // previews what would be stored.
    QTest::newRow("blanks around") << "  #123456 " << "#123456";
    QTest::newRow("ideographic spaces around") << QStringLiteral("\u3000#abc\u3000") << "#AABBCC";
    QTest::newRow("lower case") << "#c0ffee" << "#C0FFEE";
    QTest::newRow("no number sign") << "123456" << "grey";
    QTest::newRow("empty") << "" << "grey";
    // Nothing is left once the blanks are dropped, so this ends like the empty text above.
    QTest::newRow("only blanks") << QStringLiteral(" \u3000 ") << "grey";
    QTest::newRow("not hex") << "#12345G" << "grey";
    QTest::newRow("full-width number sign") << QStringLiteral("＃123456") << "grey";
    // Blanks are dropped at the ends only; closing the gap would turn this into a valid six-digit
    // colour.
    QTest::newRow("blank inside") << "#123 456" << "grey";
}

void TestColourFormCheck::swatch_colour_of_text()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // "grey" is a marker in the data for text that gives no colour, and is replaced by #808080
    // here. The other rows hold a real code, which QColor parses itself, so the expected value
    // does not depend on the code under test.
    const QColor expected = shown == QLatin1String("grey") ? QColor(QStringLiteral("#808080")) : QColor(shown);
    QCOMPARE(sample_colour::of_text(text), expected);
}

// No window is opened and QColor needs no GUI application, so this runs without a display.
QTEST_GUILESS_MAIN(TestColourFormCheck)
#include "tst_colour_form_check.moc"
