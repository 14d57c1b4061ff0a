/*
 * Checks how a one-based line number and a line count become a zero-based block and a flag for the
 * end of that block. Numbers below 1 are pulled up to block 0; numbers above the count give the
 * last block with the flag set. The rows feed for_number() one at a time.
 */
#include <QtTest>

#include <limits>

#include "search/line_target.h"

class TestLineTarget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void for_number_data();
    void for_number();
};

void TestLineTarget::for_number_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("line_count");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("at_end");

    QTest::newRow("12 of 100: start of line 12") << qint64(12) << 100 << 11 << false;
    QTest::newRow("1: start of the first line") << qint64(1) << 100 << 0 << false;
    QTest::newRow("0: start of the first line") << qint64(0) << 100 << 0 << false;
    QTest::newRow("negative: start of the first line") << qint64(-7) << 100 << 0 << false;
    QTest::newRow("lowest number") << std::numeric_limits<qint64>::min() << 100 << 0 << false;
    QTest::newRow("the last line: its start") << qint64(100) << 100 << 99 << false;
    QTest::newRow("one beyond: end of the last line") << qint64(101) << 100 << 99 << true;
    // Cut down to 32 bits this number would be -1 and land in block 0, so the row holds only if
    // the limit is applied to the 64-bit value.
    QTest::newRow("largest number: end of the last line") << std::numeric_limits<qint64>::max() << 100 << 99 << true;
    QTest::newRow("one line, 1") << qint64(1) << 1 << 0 << false;
    QTest::newRow("one line, 2") << qint64(2) << 1 << 0 << true;
}

void TestLineTarget::for_number()
{
    QFETCH(qint64, number);
    QFETCH(int, line_count);
    QFETCH(int, block);
    QFETCH(bool, at_end);

    const LineTarget target = LineTarget::for_number(number, line_count);
    QCOMPARE(target.block, block);
    QCOMPARE(target.at_end, at_end);
}

QTEST_GUILESS_MAIN(TestLineTarget)
#include "tst_line_target.moc"
