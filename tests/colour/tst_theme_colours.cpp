/*
 * Pins the colours that ThemeColours::for_theme() gives for "dark" and "light", both those of the
 * widgets and those of the highlight, search and white-space tags. The two hex() helpers turn a
 * colour into upper-case text, so expected values can be written as strings and a failure prints
 * readable codes. Each test fetches the theme of its data row, builds one ThemeColours and
 * compares the text forms.
 */
#include <QtTest>

#include "colour/theme_colours.h"

namespace {

// QColor::name() returns "#000000" for an invalid colour, the same as for black, so an invalid one
// becomes a dash to keep the two apart.
QString hex(const QColor &c)
{
    return c.isValid() ? c.name().toUpper() : QStringLiteral("-");
}

// Lets plain and optional colours be written the same way in the tests; an empty optional gives
// the same dash as an invalid colour. The inner call goes to the overload above, since the
// dereferenced value is a QColor.
QString hex(const std::optional<QColor> &c)
{
    return c ? hex(*c) : QStringLiteral("-");
}

}  // namespace

class TestThemeColours : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void widget_colours_data();
    void widget_colours();
    void tag_styles_data();
    void tag_styles();
};

void TestThemeColours::widget_colours_data()
{
    QTest::addColumn<QString>("theme");
    // text bg, text fg, cursor, selection bg, selection fg, gutter bg, gutter fg, status bg, status fg
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("dark") << "dark"
                          << QStringList{"#1E1E1E", "#D4D4D4", "#FFFFFF", "#264F78", "#FFFFFF",
                                         "#252526", "#858585", "#252526", "#858585"};
    QTest::newRow("light") << "light"
                           << QStringList{"#FFFFFF", "#24292F", "#24292F", "#B6D7FF", "#000000",
                                          "#F6F8FA", "#57606A", "#F6F8FA", "#57606A"};
}

void TestThemeColours::widget_colours()
{
    QFETCH(QString, theme);
    QFETCH(QStringList, expected);
    const ThemeColours c = ThemeColours::for_theme(theme);
    // The order has to follow the column list in widget_colours_data(), because the values are
    // matched by position: the fourth, #264F78 in the dark theme, is the selection background.
    const QStringList actual{hex(c.text_background), hex(c.text_foreground), hex(c.cursor),
                             hex(c.selection_background), hex(c.selection_foreground),
                             hex(c.gutter_background), hex(c.gutter_foreground),
                             hex(c.status_background), hex(c.status_foreground)};
    QCOMPARE(actual, expected);
    // selection_style() must give the same pair as the two separate fields, so code using either
    // one paints the same selection.
    QCOMPARE(hex(c.selection_style().background), hex(c.selection_background));
    QCOMPARE(hex(c.selection_style().foreground), hex(c.selection_foreground));
}

void TestThemeColours::tag_styles_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("foreground");
    QTest::newRow("dark highlight") << "dark" << "highlight" << "#806000" << "#FFFFFF";
    // Orange with black text in both themes, unlike the highlight tag, whose colours change with
    // the theme.
    QTest::newRow("dark search_current") << "dark" << "search_current" << "#FF8C00" << "#000000";
    // The white-space tags use the theme's text background as their foreground: #1E1E1E in the
    // dark rows, #FFFFFF in the light ones.
    QTest::newRow("dark whitespace_half") << "dark" << "whitespace_half" << "#569CD6" << "#1E1E1E";
    QTest::newRow("dark whitespace_tab") << "dark" << "whitespace_tab" << "#CE9178" << "#1E1E1E";
    QTest::newRow("dark whitespace_zenkaku") << "dark" << "whitespace_zenkaku" << "#B5CEA8" << "#1E1E1E";
    QTest::newRow("light highlight") << "light" << "highlight" << "#FFF2A8" << "#000000";
    QTest::newRow("light search_current") << "light" << "search_current" << "#FF8C00" << "#000000";
    QTest::newRow("light whitespace_half") << "light" << "whitespace_half" << "#0550AE" << "#FFFFFF";
    QTest::newRow("light whitespace_tab") << "light" << "whitespace_tab" << "#953800" << "#FFFFFF";
    QTest::newRow("light whitespace_zenkaku") << "light" << "whitespace_zenkaku" << "#0A6E3B" << "#FFFFFF";
}

void TestThemeColours::tag_styles()
{
    QFETCH(QString, theme);
    QFETCH(QString, tag);
    QFETCH(QString, background);
    QFETCH(QString, foreground);
    const ThemeColours c = ThemeColours::for_theme(theme);
    // Maps the tag names of the data rows to the fields. A name that is not listed would yield a
    // default TagStyle from value() instead of an error, so a new row needs its entry here.
    const QHash<QString, TagStyle> styles{
        {"highlight", c.highlight},
        {"search_current", c.search_current},
        {"whitespace_half", c.whitespace_half},
        {"whitespace_tab", c.whitespace_tab},
        {"whitespace_zenkaku", c.whitespace_zenkaku},
    };
    QCOMPARE(hex(styles.value(tag).background), background);
    QCOMPARE(hex(styles.value(tag).foreground), foreground);
}

QTEST_GUILESS_MAIN(TestThemeColours)
#include "tst_theme_colours.moc"
