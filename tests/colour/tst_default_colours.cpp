/*
 * Pins the built-in colours, their display labels, the order of their keys and the palette to
 * literal values, so that a change to a default has to be made here too. table() turns the group
 * name of a data row into the matching default table, and the data-driven tests go through it. The
 * last test covers the way the defaults are used: copied, edited and then restored entry by entry.
 */
#include <QtTest>

#include "colour/default_colours.h"

class TestDefaultColours : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entries_data();
    void entries();
    void key_order_data();
    void key_order();
    void palette();
    void working_copy_is_independent_data();
    void working_copy_is_independent();

private:
    static ColourTable table(const QString &group);
};

ColourTable TestDefaultColours::table(const QString &group)
{
    if (group == "syntax")
        return default_colours::syntax_colors();
    if (group == "text")
        return default_colours::text_mode_colors();
    // Any other name ends up here, not only "zenkaku", so a misspelt group in a data row is
    // compared with this table.
    return default_colours::zenkaku_colors();
}

void TestDefaultColours::entries_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("dark");
    QTest::addColumn<QString>("light");

    // Only the label is a QString, because it holds Japanese text written with QStringLiteral; the
    // other columns are plain ASCII and are converted when they are streamed into QString columns.
    struct Row
    {
        const char *group, *key;
        QString label;
        const char *dark, *light;
    };
    const Row rows[] = {
        {"syntax", "default", QStringLiteral("通常文字"), "#D4D4D4", "#24292F"},
        {"syntax", "keyword", QStringLiteral("キーワード"), "#569CD6", "#8250DF"},
        {"syntax", "name", QStringLiteral("名前"), "#9CDCFE", "#0550AE"},
        {"syntax", "string", QStringLiteral("文字列"), "#CE9178", "#0A6E3B"},
        {"syntax", "comment", QStringLiteral("コメント"), "#6A9955", "#6E7781"},
        {"syntax", "number", QStringLiteral("数値"), "#B5CEA8", "#953800"},
        {"syntax", "operator", QStringLiteral("演算子"), "#D4D4D4", "#CF222E"},
        {"syntax", "punctuation", QStringLiteral("句読点・括弧"), "#D4D4D4", "#57606A"},
        {"syntax", "error", QStringLiteral("エラー"), "#F44747", "#CF222E"},
        {"syntax", "generic", QStringLiteral("その他"), "#DCDCAA", "#8250DF"},
        {"text", "ascii_letter", QStringLiteral("半角英字"), "#8AB4D8", "#356A91"},
        {"text", "ascii_digit", QStringLiteral("半角数字"), "#9AC7A0", "#39734A"},
        {"text", "ascii_symbol", QStringLiteral("半角記号"), "#C5B889", "#806A2C"},
        {"text", "fullwidth", QStringLiteral("全角文字"), "#D6D6D6", "#222222"},
        {"text", "halfwidth_kana", QStringLiteral("半角カナ"), "#C6A98A", "#855B35"},
        {"text", "other_unicode", QStringLiteral("その他Unicode"), "#B5A6C9", "#684F87"},
        {"zenkaku", "background", QStringLiteral("全角ハイライト背景"), "#D32F2F", "#D32F2F"},
        {"zenkaku", "foreground", QStringLiteral("全角ハイライト文字"), "#FFFFFF", "#FFFFFF"},
    };
    for (const Row &r : rows) {
        // The row name joins group and key, as in "syntax/keyword", so a failure names the exact
        // entry and keys of different groups cannot clash.
        QTest::addRow("%s/%s", r.group, r.key) << r.group << r.key << r.label << r.dark << r.light;
    }
}

void TestDefaultColours::entries()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, dark);
    QFETCH(QString, light);
    const ColourTable colours = table(group);
    QCOMPARE(colours.value("dark", key), dark);
    QCOMPARE(colours.value("light", key), light);
    // Labels are kept apart from the colours, by group and then by key, so a key renamed in one
    // place only fails here or in key_order().
    QCOMPARE(default_colours::color_labels().value(group).value(key), label);
}

void TestDefaultColours::key_order_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("keys");
    // The order of this list is part of the test. entries() looks colours up by key and would not
    // notice two rows changing places.
    QTest::newRow("syntax") << "syntax"
                            << QStringList{"default", "keyword", "name", "string", "comment",
                                           "number", "operator", "punctuation", "error", "generic"};
    QTest::newRow("text") << "text"
                          << QStringList{"ascii_letter", "ascii_digit", "ascii_symbol",
                                         "fullwidth", "halfwidth_kana", "other_unicode"};
    QTest::newRow("zenkaku") << "zenkaku" << QStringList{"background", "foreground"};
}

void TestDefaultColours::key_order()
{
    QFETCH(QString, group);
    QFETCH(QStringList, keys);
    // Compared before the sorting below, which would destroy the order being checked.
    QCOMPARE(table(group).keys(), keys);
    // Labels cover exactly the keys of their table.
    QStringList labelled = default_colours::color_labels().value(group).keys();
    // For the labels only the set of keys matters, so both sides are sorted. A label without a
    // colour fails here just as a colour without a label does.
    labelled.sort();
    keys.sort();
    QCOMPARE(labelled, keys);
}

void TestDefaultColours::palette()
{
    const QStringList expected{
        "#000000", "#333333", "#666666", "#999999", "#CCCCCC", "#FFFFFF",
        "#800000", "#C00000", "#FF0000", "#FF8080", "#FFA500", "#FFC107",
        "#FFFF00", "#808000", "#008000", "#00A000", "#00CC66", "#00FFFF",
        "#0080FF", "#0000FF", "#8000FF", "#FF00FF", "#C060A0", "#A0522D",
        "#569CD6", "#9CDCFE", "#CE9178", "#6A9955", "#B5CEA8", "#DCDCAA",
    };
    // Compares order as well as content: thirty colours, written above in five lines of six.
    QCOMPARE(default_colours::color_palette(), expected);
    // Exactly the three groups used in this test; a fourth would otherwise go unnoticed, as the
    // data rows ask only for names they know.
    QCOMPARE(default_colours::color_labels().keys().size(), 3);
}

void TestDefaultColours::working_copy_is_independent_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("syntax") << "syntax";
    QTest::newRow("text") << "text";
    QTest::newRow("zenkaku") << "zenkaku";
}

void TestDefaultColours::working_copy_is_independent()
{
    QFETCH(QString, group);
    // The editor keeps a default table and a working table made from it.
    const ColourTable defaults = table(group);
    ColourTable working = defaults;
    QCOMPARE(working, defaults);
    // Overwrites every cell of the copy, so that storage shared with the defaults would show
    // whichever cell it concerned.
    for (const QString &theme : ColourTable::themes()) {
        for (const QString &key : working.keys())
            QVERIFY(working.set(theme, key, "#012"));
    }
    // Compares with a newly fetched table, not only with the local copy, so a write that reached
    // the built-in defaults is found too.
    QCOMPARE(defaults, table(group));
    QCOMPARE(working.keys(), defaults.keys());
    // Samples the last cell written, in the light theme: "#012" was stored as "#001122".
    QCOMPARE(working.value("light", defaults.keys().last()), QString("#001122"));
    // Resetting entry by entry from the defaults brings it back.
    for (const QString &theme : ColourTable::themes()) {
        for (const QString &key : working.keys())
            QVERIFY(working.set(theme, key, defaults.value(theme, key)));
    }
    // Exact equality is possible because the defaults are already in stored form, six upper-case
    // digits, so passing them through set() leaves them as they are.
    QCOMPARE(working, defaults);
}

QTEST_GUILESS_MAIN(TestDefaultColours)
#include "tst_default_colours.moc"
