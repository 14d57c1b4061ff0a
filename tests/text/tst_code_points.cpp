/*
 * Checks that a position in UTF-16 units and a number of characters convert into each other,
 * running each row through both directions.
 */
#include <QtTest>

#include "text/code_points.h"

class TestCodePoints : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
};

void TestCodePoints::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("utf16_pos");
    QTest::addColumn<int>("chars");

    // The units are a at 0, the pair at 1 and 2, and b at 3, so position 3 has two characters
    // before it and the end, 4, has three.
    const QString emoji = QString::fromUcs4(U"a\U0001F600b");  // a, pair, b
    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("ascii middle") << QStringLiteral("abc") << 2 << 2;
    QTest::newRow("before pair") << emoji << 1 << 1;
    QTest::newRow("after pair") << emoji << 3 << 2;
    QTest::newRow("end with pair") << emoji << 4 << 3;
    QTest::newRow("japanese") << QStringLiteral("日本語") << 3 << 3;
}

void TestCodePoints::conversions()
{
    QFETCH(QString, text);
    QFETCH(int, utf16_pos);
    QFETCH(int, chars);
    QCOMPARE(code_points::from_utf16(text, utf16_pos), chars);
    QCOMPARE(code_points::to_utf16(text, chars), utf16_pos);
}

QTEST_GUILESS_MAIN(TestCodePoints)
#include "tst_code_points.moc"
