#include <QtTest>

#include "app/allocator_settings.h"

// When the program starts again with glibc's huge page tunable, and with
// what value: only where the system gives huge pages on request, never
// against the user's own setting, keeping the user's other tunables.
class TestAllocatorSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void huge_page_tunables_data();
    void huge_page_tunables();
};

void TestAllocatorSettings::huge_page_tunables_data()
{
    QTest::addColumn<QByteArray>("current");  // "<unset>" for no variable
    QTest::addColumn<QString>("system_mode");
    QTest::addColumn<QString>("expected");  // "" for no restart

    const QString on_request = QStringLiteral("always [madvise] never\n");
    const QByteArray unset("<unset>");
    const QString hugetlb = QStringLiteral("glibc.malloc.hugetlb=1");
    QTest::newRow("on request, unset") << unset << on_request << hugetlb;
    QTest::newRow("on request, empty") << QByteArray() << on_request << hugetlb;
    QTest::newRow("the user's other tunables kept")
        << QByteArray("glibc.malloc.check=0") << on_request << QStringLiteral("glibc.malloc.check=0:") + hugetlb;
    QTest::newRow("the user's own choice") << QByteArray("glibc.malloc.hugetlb=0") << on_request << QString();
    QTest::newRow("already restarted") << QByteArray("glibc.malloc.hugetlb=1") << on_request << QString();
    QTest::newRow("always: given unasked") << unset << QStringLiteral("[always] madvise never\n") << QString();
    QTest::newRow("never") << unset << QStringLiteral("always madvise [never]\n") << QString();
    QTest::newRow("no such file") << unset << QString() << QString();
}

void TestAllocatorSettings::huge_page_tunables()
{
    QFETCH(QByteArray, current);
    QFETCH(QString, system_mode);
    QFETCH(QString, expected);
    const std::optional<std::string> tunables = allocator_settings::huge_page_tunables(
        current == "<unset>" ? nullptr : current.constData(), system_mode.toStdString());
    QCOMPARE(tunables.has_value(), !expected.isEmpty());
    if (tunables)
        QCOMPARE(QString::fromStdString(*tunables), expected);
}

QTEST_GUILESS_MAIN(TestAllocatorSettings)
#include "tst_allocator_settings.moc"
