/*
 * Exercises BusyProgress as a scoped object: the wait cursor is up from its construction to its
 * destruction, and its dialog stays hidden until a report comes after enough time has passed. The
 * tests call report directly and never run the event loop themselves.
 */
#include <QtTest>

#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include "files/busy_progress.h"

class TestBusyProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void busy_cursor_while_alive();
    void short_work_shows_no_dialog();
    void long_work_shows_dialog();
};

void TestBusyProgress::busy_cursor_while_alive()
{
    QMainWindow owner;
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        // The inner block ends this object's life while the owner still exists, so the last check
        // sees the cursor taken back by the destructor.
        BusyProgress busy(&owner, QStringLiteral("開く"), QStringLiteral("読み込み"));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestBusyProgress::short_work_shows_no_dialog()
{
    QMainWindow owner;
    BusyProgress busy(&owner, QStringLiteral("開く"), QStringLiteral("読み込み"));
    busy.report(0.99);
    QVERIFY(!busy.dialog_visible());
    // The dialog exists as a child of the owner even while hidden, so visibility, not existence,
    // tells whether the user sees it.
    QVERIFY(owner.findChildren<QProgressDialog *>().size() == 1);
}

// Work that blocks the event loop for over a second and goes on brings the
// dialog up at its next report: application-modal, without a cancel button.
void TestBusyProgress::long_work_shows_dialog()
{
    QMainWindow owner;
    owner.show();
    BusyProgress busy(&owner, QStringLiteral("開く"), QStringLiteral("ファイルを読み込んでいます…"));
    // The sleep handles no events, so a timer could not bring up the dialog in the meantime; the
    // report that follows has to.
    QThread::msleep(1100);
    busy.report(0.3);
    QVERIFY(busy.dialog_visible());
    auto *dialog = owner.findChild<QProgressDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("開く"));
    QCOMPARE(dialog->labelText(), QStringLiteral("ファイルを読み込んでいます…"));
    QVERIFY(dialog->findChildren<QPushButton *>().isEmpty());
    QCOMPARE(dialog->value(), dialog->maximum() * 3 / 10);
}

QTEST_MAIN(TestBusyProgress)
#include "tst_busy_progress.moc"
