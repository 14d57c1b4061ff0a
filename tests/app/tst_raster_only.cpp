/*
 * Puts QT_XCB_GL_INTEGRATION into a known state, calls skip_opengl() and compares the variable
 * afterwards, with one data row per starting state.
 */
#include <QtTest>

#include "app/raster_only.h"

// The X11 plugin is told to set up no OpenGL, unless the user chose an
// integration of their own.
class TestRasterOnly : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void user_choice_kept_data();
    void user_choice_kept();
};

void TestRasterOnly::user_choice_kept_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // `before` is not used in this row, because the variable is removed instead of set.
    QTest::newRow("unset") << false << QByteArray() << QByteArray("none");
    QTest::newRow("empty, which Qt reads as unset") << true << QByteArray() << QByteArray("none");
    QTest::newRow("the user's integration") << true << QByteArray("xcb_egl") << QByteArray("xcb_egl");
}

void TestRasterOnly::user_choice_kept()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const char *const name = "QT_XCB_GL_INTEGRATION";
    // Both branches are needed, since the variable may come from the caller's environment or the
    // previous row.
    if (set)
        qputenv(name, before);
    else
        qunsetenv(name);
    raster_only::skip_opengl();
    QCOMPARE(qgetenv(name), after);
}

QTEST_GUILESS_MAIN(TestRasterOnly)
#include "tst_raster_only.moc"
