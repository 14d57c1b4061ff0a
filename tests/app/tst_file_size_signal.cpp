/*
 * Saves 10000 bytes over an existing file under a lowered RLIMIT_FSIZE, with and without a second
 * hard link. Each row then expects the system's reason in the error, the old bytes intact and the
 * directory listing unchanged.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "app/file_size_signal.h"
#include "files/text_file_writer.h"
#include "files/system_error.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

// Past the file size limit a save fails and says so; the editor goes on
// (without the setting this test process itself is ended by the signal).
class TestFileSizeSignal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void save_past_the_limit_fails_data();
    void save_past_the_limit_fails();
};

namespace {

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

void TestFileSizeSignal::save_past_the_limit_fails_data()
{
    QTest::addColumn<bool>("second_link");  // a hard link: the save writes in place
    QTest::newRow("replacing the file") << false;
    QTest::newRow("writing in place") << true;
}

void TestFileSizeSignal::save_past_the_limit_fails()
{
    QFETCH(bool, second_link);
    file_size_signal::ignore();
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    const QByteArray old(3000, 'o');
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    if (second_link)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("other.txt"))).constData()),
                 0);
    // Hidden files are listed too, so a leftover with a dotted name would show in the last
    // comparison.
    const QStringList before = dir.entryList(QDir::Files | QDir::Hidden);

    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit reduced = saved;
    // Only the soft limit drops, so the process may raise it again. The old 3000 bytes fit below
    // 4096, so a write in place could pass over all of them before failing.
    reduced.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &reduced), 0);
    // The result is checked only after the limit is restored: a failing check returns at once and
    // would leave it lowered for the next row.
    const TextFileWriter::Result result = TextFileWriter::write(path, QString(10000, QLatin1Char('n')));
    ::setrlimit(RLIMIT_FSIZE, &saved);

    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(system_error::reason(EFBIG)), qPrintable(result.error));
    QCOMPARE(bytes_of(path), old);
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_GUILESS_MAIN(TestFileSizeSignal)
#include "tst_file_size_signal.moc"
