/*
 * Checks ColourTable as a value type: rows with a key, a dark colour and a light colour, read and
 * written by theme and key. The tests start from sample(), whose mix of short and lower-case
 * colours makes normalization visible. They cover what is stored, what set() refuses, and that
 * copies and comparisons depend on content alone.
 */
#include <QtTest>

#include "colour/colour_table.h"

class TestColourTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction_normalizes_and_keeps_order();
    void set_data();
    void set();
    void copies_are_independent();
    void equality();

private:
    static ColourTable sample();
};

ColourTable TestColourTable::sample()
{
    // Each row is key, dark colour, light colour. The dark "#abc" of "one" is therefore read back
    // as "#AABBCC", each digit doubled and in upper case.
    return ColourTable({{"one", "#abc", "#111111"}, {"two", "#222222", "#def"}, {"three", "#333", "#444"}});
}

void TestColourTable::construction_normalizes_and_keeps_order()
{
    const ColourTable table = sample();
    QCOMPARE(table.keys(), QStringList({"one", "two", "three"}));
    QCOMPARE(ColourTable::themes(), QStringList({"dark", "light"}));
    QCOMPARE(table.value("dark", "one"), QString("#AABBCC"));
    QCOMPARE(table.value("light", "two"), QString("#DDEEFF"));
    QCOMPARE(table.value("dark", "three"), QString("#333333"));
    QCOMPARE(table.value("light", "three"), QString("#444444"));
    // An unknown key or theme reads as an empty string, which no stored colour can equal.
    QVERIFY(table.value("dark", "four").isEmpty());
    QVERIFY(table.value("sepia", "one").isEmpty());
}

void TestColourTable::set_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("dark, six digits") << "dark" << "two" << "#123abc" << true << "#123ABC";
    QTest::newRow("light, three digits with blanks") << "light" << "one" << " #1aF " << true << "#11AAFF";
    QTest::newRow("unknown key") << "dark" << "four" << "#123456" << false << "";
    QTest::newRow("unknown theme") << "sepia" << "one" << "#123456" << false << "";
    // Five digits are neither the short nor the long form; key and theme are valid here, so the
    // colour alone causes the refusal.
    QTest::newRow("invalid value") << "dark" << "one" << "#12345" << false << "";
}

void TestColourTable::set()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    QFETCH(QString, hex);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);

    const ColourTable before = sample();
    ColourTable table = before;
    QCOMPARE(table.set(theme, key, hex), accepted);
    QCOMPARE(table.keys(), before.keys());
    for (const QString &t : ColourTable::themes()) {
        for (const QString &k : before.keys()) {
            // At most one cell may differ from the table before the call. When set() refuses, this
            // is false for each cell, so the loops then demand an unchanged table.
            const bool written = accepted && t == theme && k == key;
            QCOMPARE(table.value(t, k), written ? stored : before.value(t, k));
        }
    }
}

void TestColourTable::copies_are_independent()
{
    const ColourTable original = sample();
    ColourTable copy = original;
    QVERIFY(copy.set("dark", "one", "#000000"));
    QCOMPARE(original.value("dark", "one"), QString("#AABBCC"));
    QCOMPARE(copy.value("dark", "one"), QString("#000000"));
    QCOMPARE(copy.value("light", "one"), original.value("light", "one"));
}

void TestColourTable::equality()
{
    ColourTable table = sample();
    QVERIFY(table == sample());
    // "#445" is stored as "#444455", which differs from the sample's "#444444".
    QVERIFY(table.set("light", "three", "#445"));
    QVERIFY(table != sample());
    // The sample was built with "#444", so the long spelling restores equality: tables compare by
    // stored form, not by what was typed.
    QVERIFY(table.set("light", "three", "#444444"));
    QVERIFY(table == sample());
    // Same colours under different keys: the key takes part in the comparison.
    QVERIFY(ColourTable({{"one", "#000", "#000"}}) != ColourTable({{"two", "#000", "#000"}}));
}

QTEST_GUILESS_MAIN(TestColourTable)
#include "tst_colour_table.moc"
