/*
 * Checks how wheel deltas become whole scroll lines: 120 units make one line, with the sign turned
 * round, and what falls short of a line waits for later events. The table-driven tests feed single
 * deltas to fresh accumulators and runs of deltas to one shared accumulator, where order matters.
 * The last test mixes both axes on one object and then resets it.
 */
#include <QtTest>

#include "view/wheel_accumulator.h"

class TestWheelAccumulator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void one_event_data();
    void one_event();
    void deltas_in_a_row_data();
    void deltas_in_a_row();
    void directions_kept_apart();
};

void TestWheelAccumulator::one_event_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("lines");

    QTest::newRow("notch away scrolls up") << 120 << -1;
    QTest::newRow("notch toward scrolls down") << -120 << 1;
    QTest::newRow("two notches away") << 240 << -2;
    // Division cuts toward zero both ways: 180 gives -1, not -2, and leaves 60 over.
    QTest::newRow("one and a half notches away") << 180 << -1;
    QTest::newRow("one and a half notches toward") << -180 << 1;
    QTest::newRow("half a notch") << 60 << 0;
    QTest::newRow("just under a notch away") << 119 << 0;
    QTest::newRow("just under a notch toward") << -119 << 0;
    QTest::newRow("nothing") << 0 << 0;
    QTest::newRow("ten notches toward") << -1200 << 10;
}

void TestWheelAccumulator::one_event()
{
    QFETCH(int, delta);
    QFETCH(int, lines);

    WheelAccumulator vertical;
    QCOMPARE(vertical.vertical_steps(delta), lines);
    WheelAccumulator horizontal;
    QCOMPARE(horizontal.horizontal_steps(delta), lines);
}

void TestWheelAccumulator::deltas_in_a_row_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("lines");

    // Parentheses make twelve elements of 10; braces would make a list of just 12 and 10.
    QTest::newRow("touchpad: twelve of +10")
        << QVector<int>(12, 10).toList() << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    // The third delta reaches -150, which yields 1 and leaves -30; two more reach -130 and yield 1
    // again.
    QTest::newRow("touchpad: down in small steps")
        << QList<int>{-50, -50, -50, -50, -50} << QList<int>{0, 0, 1, 0, 1};
    QTest::newRow("remainder of 180 completes with 60")
        << QList<int>{180, 60} << QList<int>{-1, -1};
    QTest::newRow("notches keep no remainder")
        << QList<int>{120, 120, -120} << QList<int>{-1, -1, 1};
    // The -30 starts afresh, so -90 completes -120; had the 100 been kept, the sum would be -20
    // and no line.
    QTest::newRow("turning back drops the remainder")
        << QList<int>{100, -30, -90} << QList<int>{0, 0, 1};
    QTest::newRow("zero keeps the remainder")
        << QList<int>{100, 0, 20} << QList<int>{0, 0, -1};
}

void TestWheelAccumulator::deltas_in_a_row()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, lines);

    WheelAccumulator wheel;
    QList<int> got;
    for (int delta : deltas)
        got << wheel.vertical_steps(delta);
    // Comparing whole lists pins down which event yields each line, not merely the total.
    QCOMPARE(got, lines);
}

void TestWheelAccumulator::directions_kept_apart()
{
    WheelAccumulator wheel;
    QCOMPARE(wheel.vertical_steps(100), 0);
    QCOMPARE(wheel.horizontal_steps(-100), 0);
    // Neither remainder is dropped by the other axis.
    QCOMPARE(wheel.vertical_steps(20), -1);
    QCOMPARE(wheel.horizontal_steps(-20), 1);

    QCOMPARE(wheel.vertical_steps(100), 0);
    wheel.reset();
    // Without the reset, 100 + 20 would complete a notch and return -1.
    QCOMPARE(wheel.vertical_steps(20), 0);
    QCOMPARE(wheel.vertical_remainder(), 20);
    QCOMPARE(wheel.horizontal_remainder(), 0);
}

QTEST_GUILESS_MAIN(TestWheelAccumulator)
#include "tst_wheel_accumulator.moc"
