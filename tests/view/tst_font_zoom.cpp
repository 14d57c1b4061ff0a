/*
 * Checks three font_zoom calculations: a size held within limits, a wheel delta turned into a
 * step, and a tab stop width measured from a font. Qt Test runs each test slot once per row of its
 * _data slot, and QFETCH reads the row's columns back by name and type.
 */
#include <QFontMetricsF>
#include <QtTest>

#include "view/font_zoom.h"

// Measures fonts, so it needs a GUI application.
class TestFontZoom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clamp_size_data();
    void clamp_size();
    void ctrl_wheel_step_data();
    void ctrl_wheel_step();
    void tab_stop_distance_data();
    void tab_stop_distance();
};

void TestFontZoom::clamp_size_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("expected");

    QTest::newRow("standard") << 12.0 << 12;
    QTest::newRow("smallest") << 8.0 << 8;
    QTest::newRow("largest") << 40.0 << 40;
    QTest::newRow("one below the smallest") << 7.0 << 8;
    QTest::newRow("one above the largest") << 41.0 << 40;
    QTest::newRow("fraction dropped") << 12.9 << 12;
    // Truncated, not rounded: rounding would turn 39.99 into 40.
    QTest::newRow("fraction below the largest stays") << 39.99 << 39;
    QTest::newRow("fraction over the largest") << 40.5 << 40;
    QTest::newRow("fraction under the smallest") << 7.9 << 8;
    QTest::newRow("negative") << -3.0 << 8;
    // 1e12 does not fit a 32-bit int, so the limits must apply before the conversion from double.
    QTest::newRow("huge") << 1e12 << 40;
}

void TestFontZoom::clamp_size()
{
    QFETCH(double, size);
    QFETCH(int, expected);
    QCOMPARE(font_zoom::clamp_size(size, 8, 40), expected);
}

void TestFontZoom::ctrl_wheel_step_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("step");

    QTest::newRow("notch away") << 120 << 1;
    QTest::newRow("three notches away, still one") << 360 << 1;
    QTest::newRow("small away") << 1 << 1;
    // Zero counts with the negative deltas; no row expects a step of 0.
    QTest::newRow("zero shrinks") << 0 << -1;
    QTest::newRow("notch toward") << -120 << -1;
    QTest::newRow("three notches toward, still one") << -360 << -1;
}

void TestFontZoom::ctrl_wheel_step()
{
    QFETCH(int, delta);
    QFETCH(int, step);
    QCOMPARE(font_zoom::ctrl_wheel_step(delta), step);
}

void TestFontZoom::tab_stop_distance_data()
{
    QTest::addColumn<int>("size");
    for (int size : {8, 12, 40})
        QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(size))) << size;
}

void TestFontZoom::tab_stop_distance()
{
    QFETCH(int, size);
    QFont font(QStringLiteral("Consolas"), size);
    // Without Consolas installed, the hint steers Qt to a fixed-width substitute; both sides
    // measure the same font either way.
    font.setStyleHint(QFont::Monospace);

    const qreal distance = font_zoom::tab_stop_distance(font, 4);
    // Four blanks of the font: the width of "    " laid out.
    QVERIFY(qAbs(distance - QFontMetricsF(font).horizontalAdvance(QStringLiteral("    "))) < 0.01);
    // Two zero widths would pass the comparison above.
    QVERIFY(distance > 0);
    // A larger size gives wider stops.
    QFont larger = font;
    // Changes only the copy: the last row compares 44 pt with 40 pt.
    larger.setPointSize(size + 4);
    QVERIFY(font_zoom::tab_stop_distance(larger, 4) > distance);
}

QTEST_MAIN(TestFontZoom)
#include "tst_font_zoom.moc"
