#include <QtTest>

#include <cerrno>

#include "support/file_helpers.h"
#include "support/system_sample.h"
#include "files/system_error.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"
#include "support/unprivileged_scope.h"
#include "support/utf16_literal.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using test_files::file_bytes;
using test_files::native;
using test_files::put_bytes;

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}


#ifdef Q_OS_UNIX
// While it lives, no file of this process may grow beyond `limit` bytes: a
// write past it fails with EFBIG, as a write onto a full disk fails midway.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit reduced = _old;
        reduced.rlim_cur = limit;
        _active = ::setrlimit(RLIMIT_FSIZE, &reduced) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _old_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return _active; }

private:
    rlimit _old{};
    void (*_old_handler)(int) = nullptr;
    bool _active = false;
};
#endif

}  // namespace

class TestTextFileWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writes_exact_bytes_data();
    void writes_exact_bytes();
    void round_trips_real_files_data();
    void round_trips_real_files();
    void keeps_permissions_data();
    void keeps_permissions();
    void writes_through_symbolic_link_data();
    void writes_through_symbolic_link();
    void failure_keeps_old_file_data();
    void failure_keeps_old_file();
};

void TestTextFileWriter::writes_exact_bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("final line break") << QStringLiteral("a\nb\n") << native("a\nb\n");
    QTest::newRow("no final line break") << QStringLiteral("a\nb") << native("a\nb");
    QTest::newRow("empty lines") << QStringLiteral("\n\n\n") << native("\n\n\n");
    QTest::newRow("bom written as three bytes")
        << utf16(u"\uFEFFx\n") << native("\xEF\xBB\xBFx\n");
    QTest::newRow("no bom added") << QStringLiteral("x") << QByteArray("x");
    QTest::newRow("japanese and full-width space")
        << utf16(u"日本語\u3000かな") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
                                                          "\xE3\x80\x80\xE3\x81\x8B\xE3\x81\xAA");
    QTest::newRow("outside the bmp") << utf16(u"\U0001F600\U0010FFFF")
                                     << QByteArray("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    QTest::newRow("nul and controls") << utf16(u"a\0\x1B\x7F")
                                      << QByteArray("a\0\x1B\x7F", 4);
}

void TestTextFileWriter::writes_exact_bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(put_bytes(path, QByteArray(1000, 'o')));  // longer than every row: no old tail may stay

    const TextFileWriter::Result result = TextFileWriter::write(path, text);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(file_bytes(path), expected);
    QCOMPARE(TextFileWriter::encode(text), expected);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});

    const TextFileReader::Result back = TextFileReader::read(path);
    QVERIFY(back.ok());
    QCOMPARE(back.text, text);
}

void TestTextFileWriter::round_trips_real_files_data()
{
    QTest::addColumn<QString>("folder");  // a system sample's pattern
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("min_written");  // files read and written back
    QTest::addColumn<int>("min_refused");  // files that are not UTF-8
    QTest::addColumn<int>("min_with_cr");  // written files that had CR line ends

    auto row = [](const char *name, const char *folder, const char *pattern, int written, int refused,
                  int with_cr) {
        QTest::newRow(name) << QString::fromUtf8(folder) << QString::fromUtf8(pattern) << written << refused
                            << with_cr;
    };
    row("python standard library", "/usr/lib/python3.*", "*.py", 20, 0, 0);
    row("python encodings", "/usr/lib/python3.*/encodings", "*.py", 20, 0, 0);
    row("python venv scripts with crlf", "/usr/lib/python3.*/venv/scripts/common", "*", 2, 0, 1);
    row("c headers", "/usr/include", "*.h", 20, 0, 0);
    row("c++ headers", "/usr/include/c++/[0-9]*", "*", 20, 0, 0);
    row("qt core headers", "/usr/include/*-linux-gnu/qt5/QtCore", "q*.h", 20, 0, 0);
    // Xge.h is Latin-1.
    row("x11 extension headers", "/usr/include/X11/extensions", "*.h", 20, 1, 0);
    // A Shift_JIS readme with CR LF line ends.
    row("ipa font readme", "/usr/share/doc/fonts-ipafont-gothic", "*.txt", 0, 1, 0);
}

// Every file that reads as UTF-8 is written back byte for byte (line ends
// aside); every file refused as not UTF-8 really is not: Qt's lenient decoder
// cannot give its bytes back either.
void TestTextFileWriter::round_trips_real_files()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(int, min_written);
    QFETCH(int, min_refused);
    QFETCH(int, min_with_cr);

    const SystemSample sample(folder);
    SKIP_UNLESS_PRESENT(sample);
    const QFileInfoList all = QDir(sample.path()).entryInfoList({pattern}, QDir::Files, QDir::Name);
    if (all.isEmpty())
        QSKIP(qPrintable(QStringLiteral("sample missing: no %1 in %2").arg(pattern, sample.path())));
    // Every save syncs to disk: a spread of files, not hundreds, and always
    // the files with the rare cases.
    QFileInfoList files;
    const int step = std::max(1, int(all.size()) / 25);
    for (int i = 0; i < all.size(); ++i) {
        const QString name = all[i].fileName();
        if (i % step == 0 || name == QLatin1String("Xge.h") || name == QLatin1String("Activate.ps1"))
            files << all[i];
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy"));
    int written = 0;
    int refused = 0;
    int with_cr = 0;
    for (const QFileInfo &info : files) {
        const QByteArray original = file_bytes(info.filePath());
        const TextFileReader::Result read = TextFileReader::read(info.filePath());
        if (read.status == TextFileReader::Status::NotUtf8) {
            QVERIFY2(QString::fromUtf8(original).toUtf8() != original, qPrintable(info.filePath()));
            ++refused;
            continue;
        }
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TextFileWriter::Result result = TextFileWriter::write(copy, read.text);
        QVERIFY2(result.ok, qPrintable(result.error));
        QByteArray expected = original;
        if (expected.contains('\r')) {
            expected.replace("\r\n", "\n").replace('\r', '\n');
            ++with_cr;
        }
        QVERIFY2(file_bytes(copy) == native(expected), qPrintable(info.filePath()));
        ++written;
    }
    QVERIFY2(written >= min_written, qPrintable(QString::number(written)));
    QVERIFY2(refused >= min_refused, qPrintable(QString::number(refused)));
    QVERIFY2(with_cr >= min_with_cr, qPrintable(QString::number(with_cr)));
}

void TestTextFileWriter::keeps_permissions_data()
{
    QTest::addColumn<int>("permissions");

    QTest::newRow("owner only") << int(QFile::ReadOwner | QFile::WriteOwner);
    QTest::newRow("group can read") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QTest::newRow("executable script") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                               | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                               | QFile::ExeOther);
}

void TestTextFileWriter::keeps_permissions()
{
    QFETCH(int, permissions);
    const auto wanted = QFile::Permissions(permissions);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("script.py"));
    QVERIFY(put_bytes(path, "old\n"));
    QVERIFY(QFile::setPermissions(path, wanted));
    // Owner, group and others: the ...User bits say what the current user may do.
    const auto mask = QFile::Permissions(0x7077);

    const TextFileWriter::Result result = TextFileWriter::write(path, QStringLiteral("new\n"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    QCOMPARE(QFileInfo(path).permissions() & mask, wanted & mask);
}

void TestTextFileWriter::writes_through_symbolic_link_data()
{
    QTest::addColumn<QString>("link");      // relative to the temporary directory
    QTest::addColumn<QString>("points_to"); // what the link holds
    QTest::addColumn<QString>("target");    // the file that gets the text
    QTest::addColumn<bool>("target_exists");

    QTest::newRow("link beside its file") << QStringLiteral("link.py") << QStringLiteral("real.py")
                                          << QStringLiteral("real.py") << true;
    QTest::newRow("link into another folder") << QStringLiteral("link.py") << QStringLiteral("sub/real.py")
                                              << QStringLiteral("sub/real.py") << true;
    QTest::newRow("link to a link") << QStringLiteral("link.py") << QStringLiteral("middle.py")
                                    << QStringLiteral("real.py") << true;
    QTest::newRow("dangling link") << QStringLiteral("link.py") << QStringLiteral("sub/new.py")
                                   << QStringLiteral("sub/new.py") << false;
}

void TestTextFileWriter::writes_through_symbolic_link()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are a Unix test here");
#endif
    QFETCH(QString, link);
    QFETCH(QString, points_to);
    QFETCH(QString, target);
    QFETCH(bool, target_exists);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    if (target_exists) {
        QVERIFY(put_bytes(dir.filePath(target), "old\n"));
        QVERIFY(QFile::setPermissions(dir.filePath(target), QFile::ReadOwner | QFile::WriteOwner));
    }
    if (points_to == QLatin1String("middle.py"))
        QVERIFY(QFile::link(QStringLiteral("real.py"), dir.filePath(QStringLiteral("middle.py"))));
    QVERIFY(QFile::link(points_to, dir.filePath(link)));  // a relative link
    const QStringList before = entries(dir.path());
    const QStringList sub_before = entries(dir.filePath(QStringLiteral("sub")));

    const TextFileWriter::Result result = TextFileWriter::write(dir.filePath(link), QStringLiteral("new\n"));
    QVERIFY2(result.ok, qPrintable(result.error));

    const QFileInfo link_info(dir.filePath(link));
    QVERIFY(link_info.isSymLink());
    QCOMPARE(link_info.symLinkTarget(), QFileInfo(dir.filePath(points_to)).absoluteFilePath());
    QCOMPARE(file_bytes(dir.filePath(target)), native("new\n"));
    QVERIFY(!QFileInfo(dir.filePath(target)).isSymLink());
    if (target_exists) {
        QCOMPARE(QFileInfo(dir.filePath(target)).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner);
    }
    QCOMPARE(entries(dir.path()), before);
    QStringList sub_after = sub_before;
    if (!target_exists)
        sub_after << QFileInfo(target).fileName();
    QCOMPARE(entries(dir.filePath(QStringLiteral("sub"))), sub_after);
}

enum class Fault { ReadOnlyFolder, Directory, FullDevice, FileTooLarge, MissingFolder, BelowPlainFile };
Q_DECLARE_METATYPE(Fault)

void TestTextFileWriter::failure_keeps_old_file_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("error_number");

    QTest::newRow("folder without write permission") << Fault::ReadOnlyFolder << EACCES;
    QTest::newRow("target is a directory") << Fault::Directory << EISDIR;
    QTest::newRow("full device like /dev/full") << Fault::FullDevice << ENOSPC;
    QTest::newRow("write fails midway") << Fault::FileTooLarge << EFBIG;
    QTest::newRow("missing folder") << Fault::MissingFolder << ENOENT;
    QTest::newRow("below a plain file") << Fault::BelowPlainFile << ENOTDIR;
}

// A failed save reports the system's reason and leaves everything on disk
// as it was: the old file byte for byte and no temporary file beside it.
void TestTextFileWriter::failure_keeps_old_file()
{
    QFETCH(Fault, fault);
    QFETCH(int, error_number);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    // Let the temporary directory go even when a row ends early.
    const auto restore = qScopeGuard([&dir] {
        QFile::setPermissions(dir.filePath(QStringLiteral("folder")), QFile::Permissions(0x7755));
    });
    const QString old_file = dir.filePath(QStringLiteral("folder/keep.py"));
    const QByteArray old_bytes("print('old')\r\n\xEF\xBB\xBF");
    QVERIFY(put_bytes(old_file, old_bytes));
    QVERIFY(put_bytes(dir.filePath(QStringLiteral("plain.txt")), "plain"));
    const QString text = QString(70000, QLatin1Char('x')) + QStringLiteral("\n");

    QString path;
    TextFileWriter::Result result;
    switch (fault) {
    case Fault::ReadOnlyFolder: {
        // The file itself may be written: only writing it in place, not
        // atomically, could succeed.
        QVERIFY(QFile::setPermissions(old_file, QFile::Permissions(0x6666)));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("folder")), QFile::Permissions(0x5555)));
        path = old_file;
        UnprivilegedScope unprivileged;
        if (!unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        result = TextFileWriter::write(path, text);
        break;
    }
    case Fault::Directory:
        path = dir.filePath(QStringLiteral("folder"));
        result = TextFileWriter::write(path, text);
        QVERIFY(QFileInfo(path).isDir());
        break;
    case Fault::FullDevice: {
        path = test_files::full_device(dir.filePath(QStringLiteral("folder")));
        if (path.isEmpty())
            QSKIP("no full device here");
        const QStringList folder_before = entries(dir.filePath(QStringLiteral("folder")));
        const QStringList devices_before = entries(QStringLiteral("/dev"));
        result = TextFileWriter::write(path, text);
        QVERIFY(test_files::is_character_device(path));
        QCOMPARE(entries(QStringLiteral("/dev")), devices_before);
        QCOMPARE(entries(dir.filePath(QStringLiteral("folder"))), folder_before);
        QVERIFY(path == QLatin1String("/dev/full") || QFile::remove(path));
        break;
    }
    case Fault::FileTooLarge: {
#ifdef Q_OS_UNIX
        path = old_file;
        FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        result = TextFileWriter::write(path, text);
#else
        QSKIP("no file size limit here");
#endif
        break;
    }
    case Fault::MissingFolder:
        path = dir.filePath(QStringLiteral("nowhere/new.py"));
        result = TextFileWriter::write(path, text);
        break;
    case Fault::BelowPlainFile:
        path = dir.filePath(QStringLiteral("plain.txt/new.py"));
        result = TextFileWriter::write(path, text);
        break;
    }

    QVERIFY(!result.ok);
    QCOMPARE(result.error, system_error::describe(system_error::reason(error_number), path));
    QCOMPARE(file_bytes(old_file), old_bytes);
    QCOMPARE(entries(dir.filePath(QStringLiteral("folder"))), QStringList{QStringLiteral("keep.py")});
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("folder"), QStringLiteral("plain.txt")}));
}

QTEST_GUILESS_MAIN(TestTextFileWriter)
#include "tst_text_file_writer.moc"
