/*
 * Checks what saving text with TextFileWriter does to the disk, in success and in failure. The
 * tests build a fixture in a temporary directory, save through write(), and compare bytes and
 * folder listings with what was there before, plus inode, mode, owner or attributes where these
 * matter. The inode tells the two ways of saving apart: a new number means the file was replaced,
 * the same number means it was written in place. Small scope classes change process or system
 * state (size limit, mounts, folder flags) for the length of a save. Their order of construction
 * matters, since they must be undone before the temporary directory is deleted.
 */
#include <QtTest>

#include <cerrno>

#include "support/file_helpers.h"
#include "support/system_sample.h"
#include "files/system_error.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"
#include "files/unique_fd.h"
#include "support/unprivileged_scope.h"
#include "support/utf16_literal.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#endif

namespace {

using test_files::file_bytes;
using test_files::native;
using test_files::put_bytes;

// Lists a folder by name so that two listings can be compared for equality. Hidden is needed to
// notice a left-over file whose name starts with a dot, and System to list sockets, FIFOs, devices
// and dangling links, which QDir otherwise leaves out. Without these flags a stray file could go
// unnoticed.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}


#ifdef Q_OS_UNIX
// Follows symbolic links, so a link reports the mode, owner and inode of the file it leads to. The
// struct starts zeroed and the result of stat() is not checked: for a path that cannot be read,
// callers get zeros and their comparison fails.
struct stat status_of(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The ids are plain numbers and need no account on the machine. On Linux a change of owner clears
// setuid and setgid on an executable file, so call this before set_mode().
bool set_owner(const QString &path, unsigned owner, unsigned group)
{
    return ::chown(QFile::encodeName(path).constData(), owner, group) == 0;
}

// Both names must lie on the same file system, or link() fails with EXDEV. The tests use a second
// name to force a save in place, because a rename would leave the other name on the old content.
bool hard_link(const QString &existing, const QString &new_name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(new_name).constData()) == 0;
}

// Unlike the mode given when a file is created, the one given to chmod() is not reduced by the
// umask, so fixtures get exactly the bits they ask for.
bool set_mode(const QString &path, unsigned mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Makes a failed comparison print modes as one reads them. The number is padded to four octal
// digits behind a leading zero: 0644 gives "00644" and 02775 gives "02775".
QString octal(unsigned mode)
{
    return QStringLiteral("0%1").arg(mode, 4, 8, QLatin1Char('0'));
}
#endif

#ifdef Q_OS_LINUX
using Attributes = QMap<QByteArray, QByteArray>;

// Every extended attribute of `path` with its value.
Attributes attributes_of(const QString &path)
{
    // This local name hides the native() helper from file_helpers.h inside this function.
    const QByteArray native = QFile::encodeName(path);
    Attributes attributes;
    // 64 KiB is the largest name list and the largest single value Linux hands out, so one call
    // with a fixed buffer is enough and no size has to be asked for first.
    QByteArray names(65536, Qt::Uninitialized);
    const ssize_t size = ::listxattr(native.constData(), names.data(), size_t(names.size()));
    // listxattr() returns one block of names, each ended by a NUL. A failure returns -1, which
    // becomes length 0 and so an empty map. Cutting the block to the reported size keeps the
    // uninitialized rest of the buffer out.
    for (const QByteArray &name : names.left(int(std::max<ssize_t>(size, 0))).split('\0')) {
        // The NUL after the last name leaves an empty piece at the end of the split, and an empty
        // list gives one empty piece as well.
        if (name.isEmpty())
            continue;
        QByteArray value(65536, Qt::Uninitialized);
        const ssize_t length = ::getxattr(native.constData(), name.constData(), value.data(), size_t(value.size()));
        // A value that cannot be read goes in as empty rather than being dropped, so its name
        // still takes part in the comparison.
        attributes.insert(name, value.left(int(std::max<ssize_t>(length, 0))));
    }
    return attributes;
}

// An access control list in the kernel's extended-attribute form.
struct AclEntry
{
    // The kernel wants the entries in ascending order of tag, and a mask entry as soon as there is
    // a named user.
    quint16 tag;  // 0x01 owner, 0x02 named user, 0x04 owning group, 0x10 mask, 0x20 others
    // The usual three bits: 4 read, 2 write, 1 execute. So 6 is read and write, 7 is everything.
    quint16 permissions;
    quint32 id;
};

// Builds the value for the system.posix_acl_* attributes: a 4-byte header, then 8 bytes for each
// entry. A list of five entries thus takes 4 + 5 * 8 = 44 bytes.
QByteArray acl(std::initializer_list<AclEntry> entries)
{
    QByteArray bytes;
    // Writes the low byte first whatever the byte order of the machine, as the attribute form
    // requires. put(2, 4) gives 02 00 00 00, and put(0x10, 2) gives 10 00.
    auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);  // version
    for (const AclEntry &entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// Goes into the entries for owner, owning group, mask and others, which name nobody. Only a named
// user's entry carries a real id.
constexpr quint32 no_id = 0xFFFFFFFF;

// While it lives, a tmpfs of `size` bytes is mounted at `folder`: a disk
// that fills up after a few writes. Only root may mount.
class SmallTmpfs
{
public:
    // The mount covers whatever `folder` held, so files for the test must be made after this. A
    // refused mount is not an error here: the caller asks mounted() and skips.
    SmallTmpfs(const QString &folder, int size)
        : _folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(size);
        _mounted = ::mount("tmpfs", _folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    // MNT_DETACH takes the mount out of the tree at once even if something still has a file open
    // on it, so a busy disk cannot block the removal of the temporary directory.
    ~SmallTmpfs()
    {
        if (_mounted)
            ::umount2(_folder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;
    bool mounted() const { return _mounted; }

private:
    QByteArray _folder;
    bool _mounted = false;
};

// While it lives, the file `source` is bind-mounted on the file `target`,
// as containers mount /etc/hosts. Only root may mount.
class BindMount
{
public:
    // Both files must exist beforehand. While mounted, `target` shows the content, mode and inode
    // of `source`, and a rename onto it fails because it is a mount point.
    BindMount(const QString &source, const QString &target)
        : _target(QFile::encodeName(target))
    {
        _mounted = ::mount(QFile::encodeName(source).constData(), _target.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (_mounted)
            ::umount2(_target.constData(), MNT_DETACH);
    }
    // Only one object may own the mount, as its destructor takes it away.
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;
    bool mounted() const { return _mounted; }

private:
    QByteArray _target;
    bool _mounted = false;
};

// While it lives, `folder` is append-only (chattr +a): new entries may be
// made, none removed or renamed. Cleared again afterwards, or the temporary
// folder could not be deleted. Needs root and a file system with the flag
// (ext4 has it, ramfs not); error() says why it is not set.
class AppendOnlyFolder
{
public:
    // The folder is opened only for reading, which is enough for the flag calls. The descriptor is
    // kept for the object's life so that the destructor can restore the flags through it.
    explicit AppendOnlyFolder(const QString &folder)
        : _fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // If the open failed, the second test is not evaluated and errno still holds the reason of
        // the open; otherwise it holds that of the ioctl. Either way _set stays false and the
        // destructor changes nothing.
        if (!_fd.valid() || ::ioctl(_fd.get(), FS_IOC_GETFLAGS, &_old_flags) != 0) {
            _error = errno;
            return;
        }
        // The append-only bit is added to the flags already there, since the call replaces the
        // whole set and would otherwise clear others, such as the one for extents.
        int flags = _old_flags | FS_APPEND_FL;
        _set = ::ioctl(_fd.get(), FS_IOC_SETFLAGS, &flags) == 0;
        _error = _set ? 0 : errno;
    }
    // Writes back the flags as they were found, so a folder that was append-only before stays so.
    // This body runs before the _fd member is destroyed, so the descriptor is still open.
    ~AppendOnlyFolder()
    {
        if (_set)
            ::ioctl(_fd.get(), FS_IOC_SETFLAGS, &_old_flags);
    }
    AppendOnlyFolder(const AppendOnlyFolder &) = delete;
    AppendOnlyFolder &operator=(const AppendOnlyFolder &) = delete;
    bool set() const { return _set; }
    int error() const { return _error; }

private:
    UniqueFd _fd;
    int _old_flags = 0;  // the kernel reads and writes an int
    bool _set = false;
    int _error = 0;
};

// The reason an AppendOnlyFolder could not be set, for a skipped row.
QString why_not_append_only(int error)
{
    if (error == EPERM)
        return QStringLiteral("only root may make a folder append-only");
    return QStringLiteral("the temporary folder's file system has no append-only flag: %1")
        .arg(system_error::reason(error));
}
#endif

#ifdef Q_OS_UNIX
// While it lives, no file of this process may grow beyond `limit` bytes: a
// write past it fails with EFBIG, as a write onto a full disk fails midway.
class FileSizeLimit
{
public:
    // Lowers only the soft limit. The hard limit stays, so an ordinary user may raise the soft one
    // again in the destructor. The limit holds for the whole process, backups and temporary files
    // included.
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        // Crossing the limit raises SIGXFSZ, whose default action ends the process. Only with the
        // signal ignored does the write return EFBIG for the code under test to handle.
        _old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit reduced = _old;
        reduced.rlim_cur = limit;
        _active = ::setrlimit(RLIMIT_FSIZE, &reduced) == 0;
    }
    // The limit goes back first and the handler second, so there is no moment with the limit in
    // force and the signal deadly.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _old_handler);
    }
    // Two objects with the same saved state would restore it twice, and the later one could undo a
    // limit set in between.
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

// Qt Test finds the slots by name: before a slot runs, the slot with the same name plus "_data"
// fills a table, and the test runs once for each of its rows. A test and its table must therefore
// be renamed together. Slots without a "_data" partner run once.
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
    void links_resolve_as_the_system_resolves_them_data();
    void links_resolve_as_the_system_resolves_them();
    void saves_through_a_link_into_a_folder_qt_cannot_name();
    void failure_keeps_old_file_data();
    void failure_keeps_old_file();
    void refuses_non_regular_targets_data();
    void refuses_non_regular_targets();
    void keeps_mode_bits_data();
    void keeps_mode_bits();
    void ordinary_owner_keeps_mode_bits_data();
    void ordinary_owner_keeps_mode_bits();
    void keeps_owner_and_group_data();
    void keeps_owner_and_group();
    void keeps_hard_links_data();
    void keeps_hard_links();
    void keeps_extended_attributes_data();
    void keeps_extended_attributes();
    void saves_in_place_in_a_folder_without_write_permission_data();
    void saves_in_place_in_a_folder_without_write_permission();
    void failed_write_keeps_old_content_data();
    void failed_write_keeps_old_content();
    void saves_in_place_where_no_rename_can_replace_data();
    void saves_in_place_where_no_rename_can_replace();
};

void TestTextFileWriter::writes_exact_bytes_data()
{
    // Expected values that contain a line break go through native(); those without one are plain
    // bytes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("final line break") << QStringLiteral("a\nb\n") << native("a\nb\n");
    QTest::newRow("no final line break") << QStringLiteral("a\nb") << native("a\nb");
    QTest::newRow("empty lines") << QStringLiteral("\n\n\n") << native("\n\n\n");
    // The byte order mark is part of the text here: U+FEFF in the string must come out as EF BB
    // BF. The row "no bom added" is the reverse, where none may appear on its own.
    QTest::newRow("bom written as three bytes")
        << utf16(u"\uFEFFx\n") << native("\xEF\xBB\xBFx\n");
    QTest::newRow("no bom added") << QStringLiteral("x") << QByteArray("x");
    QTest::newRow("japanese and full-width space")
        << utf16(u"日本語\u3000かな") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
                                                          "\xE3\x80\x80\xE3\x81\x8B\xE3\x81\xAA");
    // Each of these characters is two UTF-16 units in the QString but must become one sequence of
    // four bytes. U+1F600 gives F0 9F 98 80, and U+10FFFF is the last code point there is.
    QTest::newRow("outside the bmp") << utf16(u"\U0001F600\U0010FFFF")
                                     << QByteArray("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    // The length 4 is given explicitly, since a QByteArray made from a bare literal would end at
    // the NUL and hold only "a".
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
    // encode() must agree with what write() put on disk, so both are held against the same bytes.
    QCOMPARE(TextFileWriter::encode(text), expected);
    // Nothing may be left beside the saved file, hidden names included.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out.txt")});

    // Closes the circle through the reader: the text must come back unchanged, with its byte order
    // mark, NUL and missing final line break.
    const TextFileReader::Result back = TextFileReader::read(path);
    QVERIFY(back.ok());
    QCOMPARE(back.text(), text);
}

void TestTextFileWriter::round_trips_real_files_data()
{
    QTest::addColumn<QString>("folder");  // a system sample's pattern
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("min_written");  // files read and written back
    QTest::addColumn<int>("min_refused");  // files that are not UTF-8
    QTest::addColumn<int>("min_with_cr");  // written files that had CR line ends

    // The three numbers are lower bounds, not exact counts, because the installed files differ
    // between systems. They are checked after the loop over the sample.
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
    // entryInfoList() matches the pattern in this one folder only and does not descend into
    // subfolders.
    const QFileInfoList all = QDir(sample.path()).entryInfoList({pattern}, QDir::Files, QDir::Name);
    if (all.isEmpty())
        QSKIP(qPrintable(QStringLiteral("sample missing: no %1 in %2").arg(pattern, sample.path())));
    // Every save syncs to disk: a spread of files, not hundreds, and always
    // the files with the rare cases.
    QFileInfoList files;
    // Every step-th file is taken. With 1000 files the step is 40 and 25 are taken; with 49 it is
    // 1 and all are taken. From 25 files up the selection never falls below 25, which leaves room
    // for the minimum of 20 in the table.
    const int step = std::max(1, int(all.size()) / 25);
    for (int i = 0; i < all.size(); ++i) {
        const QString name = all[i].fileName();
        if (i % step == 0 || name == QLatin1String("Xge.h") || name == QLatin1String("Activate.ps1"))
            files << all[i];
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One path serves the whole loop, so from the second file on each save goes over the content
    // of the one before, which may have been longer or shorter.
    const QString copy = dir.filePath(QStringLiteral("copy"));
    int written = 0;
    int refused = 0;
    int with_cr = 0;
    for (const QFileInfo &info : files) {
        const QByteArray original = file_bytes(info.filePath());
        const TextFileReader::Result read = TextFileReader::read(info.filePath());
        if (read.status == TextFileReader::Status::NotUtf8) {
            // fromUtf8() puts U+FFFD in place of bytes it cannot decode, so encoding again gives
            // other bytes. If they came back equal, the file would have been valid UTF-8 and the
            // refusal wrong.
            QVERIFY2(QString::fromUtf8(original).toUtf8() != original, qPrintable(info.filePath()));
            ++refused;
            continue;
        }
        // A status other than NotUtf8 that is not ok either, such as a read error, ends the test
        // here instead of being counted as refused.
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TextFileWriter::Result result = TextFileWriter::write(copy, read.text());
        QVERIFY2(result.ok, qPrintable(result.error));
        QByteArray expected = original;
        if (expected.contains('\r')) {
            // The pairs must go first. With the single CR replaced first, "a\r\nb" would become
            // "a\n\nb" and gain a line.
            expected.replace("\r\n", "\n").replace('\r', '\n');
            ++with_cr;
        }
        QVERIFY2(file_bytes(copy) == native(expected), qPrintable(info.filePath()));
        ++written;
    }
    // Without these bounds the test would pass even if the reader refused every file and nothing
    // was ever written.
    QVERIFY2(written >= min_written, qPrintable(QString::number(written)));
    QVERIFY2(refused >= min_refused, qPrintable(QString::number(refused)));
    QVERIFY2(with_cr >= min_with_cr, qPrintable(QString::number(with_cr)));
}

void TestTextFileWriter::keeps_permissions_data()
{
    QTest::addColumn<int>("permissions");

    QTest::newRow("owner only") << int(QFile::ReadOwner | QFile::WriteOwner);
    QTest::newRow("group can read") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // As Qt flags this is 0x7055, the same as mode 0755.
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
    // Set explicitly after the file is made, because a new file's permissions depend on the umask
    // of whoever runs the test.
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

    // The columns are named from the link's point of view: `points_to` is the text stored in the
    // link, `target` is where following it to the end arrives. They differ only for the link to a
    // link.
    QTest::newRow("link beside its file") << QStringLiteral("link.py") << QStringLiteral("real.py")
                                          << QStringLiteral("real.py") << true;
    QTest::newRow("link into another folder") << QStringLiteral("link.py") << QStringLiteral("sub/real.py")
                                              << QStringLiteral("sub/real.py") << true;
    QTest::newRow("link to a link") << QStringLiteral("link.py") << QStringLiteral("middle.py")
                                    << QStringLiteral("real.py") << true;
    // The link leads to a file that does not exist yet. The save must create it in the other
    // folder rather than put a file in the link's place.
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
    // Makes the chain link.py, middle.py, real.py. In the other rows middle.py does not exist.
    if (points_to == QLatin1String("middle.py"))
        QVERIFY(QFile::link(QStringLiteral("real.py"), dir.filePath(QStringLiteral("middle.py"))));
    QVERIFY(QFile::link(points_to, dir.filePath(link)));  // a relative link
    // Taken after the links are made. A dangling link is listed too, so these names must be the
    // same before and after the save.
    const QStringList before = entries(dir.path());
    const QStringList sub_before = entries(dir.filePath(QStringLiteral("sub")));

    const TextFileWriter::Result result = TextFileWriter::write(dir.filePath(link), QStringLiteral("new\n"));
    QVERIFY2(result.ok, qPrintable(result.error));

    const QFileInfo link_info(dir.filePath(link));
    QVERIFY(link_info.isSymLink());
    // symLinkTarget() goes one step only. For the link to a link the answer must still be
    // middle.py: a link rewritten to point straight at real.py fails here.
    QCOMPARE(link_info.symLinkTarget(), QFileInfo(dir.filePath(points_to)).absoluteFilePath());
    QCOMPARE(file_bytes(dir.filePath(target)), native("new\n"));
    QVERIFY(!QFileInfo(dir.filePath(target)).isSymLink());
    if (target_exists) {
        QCOMPARE(QFileInfo(dir.filePath(target)).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner);
    }
    QCOMPARE(entries(dir.path()), before);
    // The target folder may gain exactly one name, and only where the link was dangling.
    QStringList sub_after = sub_before;
    if (!target_exists)
        sub_after << QFileInfo(target).fileName();
    QCOMPARE(entries(dir.filePath(QStringLiteral("sub"))), sub_after);
}

// ".." after a linked folder leads to that folder's real parent, not back
// to where the link stands: the text of a link's target is not the file.
void TestTextFileWriter::links_resolve_as_the_system_resolves_them_data()
{
    QTest::addColumn<QString>("path");    // as given, relative to the temporary directory
    QTest::addColumn<QString>("target");  // the file that gets the text

    // Here x leads to sub/deep, so x/.. is sub, and a.py, which holds "x/../real.py", means
    // sub/real.py. Shortening the text first would give real.py, the decoy.
    QTest::newRow("link through a linked folder and ..") << "a.py" << "sub/real.py";
    QTest::newRow("the same to a file still to be made") << "b.py" << "sub/new.py";
    QTest::newRow("link to such a link") << "c.py" << "sub/real.py";
    // The path reaches sub/deep/d.py, which holds "../real.py". Seen from the real folder that is
    // sub/real.py; seen from x, as the path is spelled, it would be the decoy.
    QTest::newRow("path through a linked folder to a link with ..") << "x/d.py" << "sub/real.py";
}

void TestTextFileWriter::links_resolve_as_the_system_resolves_them()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are a Unix test here");
#endif
    QFETCH(QString, path);
    QFETCH(QString, target);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    QVERIFY(dir.mkpath(QStringLiteral("sub/deep")));
    QVERIFY(QFile::link(QStringLiteral("sub/deep"), dir.filePath(QStringLiteral("x"))));
    QVERIFY(QFile::link(QStringLiteral("x/../real.py"), dir.filePath(QStringLiteral("a.py"))));
    QVERIFY(QFile::link(QStringLiteral("x/../new.py"), dir.filePath(QStringLiteral("b.py"))));
    QVERIFY(QFile::link(QStringLiteral("a.py"), dir.filePath(QStringLiteral("c.py"))));
    QVERIFY(QFile::link(QStringLiteral("../real.py"), dir.filePath(QStringLiteral("sub/deep/d.py"))));
    // Where the text of the links would lead: files that must not change.
    QVERIFY(put_bytes(dir.filePath(QStringLiteral("real.py")), "decoy\n"));
    QVERIFY(put_bytes(dir.filePath(QStringLiteral("sub/real.py")), "old\n"));
    // Covers the top folder only. For b.py the new file must show up in sub, so a new.py beside
    // the link makes the later comparison fail.
    const QStringList before = entries(dir.path());

    const TextFileWriter::Result result = TextFileWriter::write(dir.filePath(path), QStringLiteral("new\n"));
    QVERIFY2(result.ok, qPrintable(result.error));

    QCOMPARE(file_bytes(dir.filePath(target)), native("new\n"));
    QCOMPARE(file_bytes(dir.filePath(QStringLiteral("real.py"))), QByteArray("decoy\n"));
    QCOMPARE(entries(dir.path()), before);
    // Each link must still be a link, the one to a folder included; one replaced by a regular file
    // would give the right bytes and still be wrong.
    for (const char *link : {"a.py", "b.py", "c.py", "x", "sub/deep/d.py"})
        QVERIFY2(QFileInfo(dir.filePath(QLatin1String(link))).isSymLink(), link);
}

// A folder whose name is not in the system's encoding (Latin-1 under UTF-8)
// has no QString that names it: the save goes by the path as given.
void TestTextFileWriter::saves_through_a_link_into_a_folder_qt_cannot_name()
{
#ifndef Q_OS_UNIX
    QSKIP("byte file names are a Unix test here");
#else
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray root = QFile::encodeName(temporary.path());
    // The lone byte E9 is not valid UTF-8. The folder is therefore made and read with system calls
    // on bytes, while the path given to write() is plain ASCII and enters the folder through the
    // link "proj".
    const QByteArray folder = root + "/caf\xE9";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QCOMPARE(::mkdir((folder + "/proj").constData(), 0755), 0);
    const QByteArray file = folder + "/proj/a.txt";
    {
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "old\n", 4), ssize_t(4));
        ::close(fd);
    }
    QCOMPARE(::symlink("caf\xE9/proj", (root + "/proj").constData()), 0);

    const TextFileWriter::Result result =
        TextFileWriter::write(temporary.filePath(QStringLiteral("proj/a.txt")), QStringLiteral("new\n"));
    QVERIFY2(result.ok, qPrintable(result.error));
    const int fd = ::open(file.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // Zero-filled, so that a failed read, with got at -1, yields an empty array and a failed
    // comparison rather than random bytes.
    char buffer[16] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    QCOMPARE(QByteArray(buffer, int(got)), native("new\n"));
#endif
}

// One value for each way a save can fail. The switch in failure_keeps_old_file() prepares the
// fault, sets `path` and saves; the checks after it are common to all.
enum class Fault { ReadOnlyFolder, Directory, FullDevice, FileTooLarge, MissingFolder, BelowPlainFile };
// Lets the enum travel through addColumn() and QFETCH, which store values in a QVariant.
Q_DECLARE_METATYPE(Fault)

void TestTextFileWriter::failure_keeps_old_file_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder and file without write permission") << Fault::ReadOnlyFolder << system_error::reason(EACCES);
    QTest::newRow("target is a directory") << Fault::Directory << system_error::reason(EISDIR);
    // The expected reason is the refusal of anything but a regular file, not "no space left": the
    // device must be turned down before a write can fail on it.
    QTest::newRow("device like /dev/full")
        << Fault::FullDevice << QStringLiteral("通常のファイルではないため保存できません");
    QTest::newRow("write fails midway") << Fault::FileTooLarge << system_error::reason(EFBIG);
    QTest::newRow("missing folder") << Fault::MissingFolder << system_error::reason(ENOENT);
    QTest::newRow("below a plain file") << Fault::BelowPlainFile << system_error::reason(ENOTDIR);
}

// A failed save reports the system's reason and leaves everything on disk
// as it was: the old file byte for byte and no temporary file beside it.
void TestTextFileWriter::failure_keeps_old_file()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    // A QTemporaryDir is open to its owner only. Others need to pass through it, or the user of
    // the unprivileged row would fail on this folder and not on the one under test.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    // Let the temporary directory go even when a row ends early.
    const auto restore = qScopeGuard([&dir] {
        QFile::setPermissions(dir.filePath(QStringLiteral("folder")), QFile::Permissions(0x7755));
    });
    const QString old_file = dir.filePath(QStringLiteral("folder/keep.py"));
    // CR LF and a byte order mark in an unusual place: if the old file were restored through the
    // text reader or with line ends changed, the comparison would show it.
    const QByteArray old_bytes("print('old')\r\n\xEF\xBB\xBF");
    QVERIFY(put_bytes(old_file, old_bytes));
    QVERIFY(put_bytes(dir.filePath(QStringLiteral("plain.txt")), "plain"));
    // 70001 bytes, far above the 4096 of the size limit below, so that save breaks off after part
    // of the text is written.
    const QString text = QString(70000, QLatin1Char('x')) + QStringLiteral("\n");

    QString path;
    TextFileWriter::Result result;
    switch (fault) {
    case Fault::ReadOnlyFolder: {
        // (A writable file in such a folder is written in place; see
        // saves_in_place_in_a_folder_without_write_permission.)
        QVERIFY(QFile::setPermissions(old_file, QFile::Permissions(0x4444)));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("folder")), QFile::Permissions(0x5555)));
        path = old_file;
        // Begins after the fixture is finished and ends with this case, so the checks at the end
        // run with the test's own privileges again. Root would not be stopped by the permission
        // bits.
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
        // When the device is /dev/full, a temporary file beside the target would appear in /dev,
        // so that folder is compared as well.
        const QStringList devices_before = entries(QStringLiteral("/dev"));
        result = TextFileWriter::write(path, text);
        QVERIFY(test_files::is_character_device(path));
        QCOMPARE(entries(QStringLiteral("/dev")), devices_before);
        QCOMPARE(entries(dir.filePath(QStringLiteral("folder"))), folder_before);
        // A device made for this test is removed so that the common check finds only keep.py in
        // the folder; the system's own /dev/full stays.
        QVERIFY(path == QLatin1String("/dev/full") || QFile::remove(path));
        break;
    }
    case Fault::FileTooLarge: {
#ifdef Q_OS_UNIX
        path = old_file;
        // Lives only until the end of this case, so nothing after the save is held to 4096 bytes.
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
    // The message must name the path as it was given to write().
    QCOMPARE(result.error, system_error::describe(reason, path));
    QCOMPARE(file_bytes(old_file), old_bytes);
    QCOMPARE(entries(dir.filePath(QStringLiteral("folder"))), QStringList{QStringLiteral("keep.py")});
    // Also shows that the missing folder "nowhere" was not created and that plain.txt is still
    // there.
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("folder"), QStringLiteral("plain.txt")}));
}

using test_files::SpecialFile;
Q_DECLARE_METATYPE(SpecialFile)

void TestTextFileWriter::refuses_non_regular_targets_data()
{
    QTest::addColumn<bool>("device");  // else a special file of the kind below
    QTest::addColumn<SpecialFile>("kind");

    QTest::newRow("fifo without reader") << false << SpecialFile::Fifo;
    QTest::newRow("unix socket") << false << SpecialFile::Socket;
    // The kind is not used when `device` is true; the column only needs some value.
    QTest::newRow("character device") << true << SpecialFile::Fifo;
    QTest::newRow("symbolic link to a fifo") << false << SpecialFile::LinkToFifo;
}

// A pipe, socket or device is refused before anything is opened: no wait
// for a reader that never comes, no node replaced by a file, nothing sent.
void TestTextFileWriter::refuses_non_regular_targets()
{
#ifndef Q_OS_LINUX
    QSKIP("FIFOs and sockets are a Linux test here");
#else
    QFETCH(bool, device);
    QFETCH(SpecialFile, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    // For the link row `path` is the link while the pipe itself is pipe.txt, which is why `fifo`
    // is kept separately and opened at the end.
    const QString path = device ? test_files::full_device(dir.path()) : test_files::make_special_file(kind, dir.path());
    if (device && path.isEmpty())
        QSKIP("no full device here");
    QVERIFY(!path.isEmpty());
    // Followed through links, so for the row with a link this is the type of the pipe. A link
    // replaced by a regular file would change it.
    const mode_t type = status_of(path).st_mode & S_IFMT;
    const QStringList before = entries(dir.path());
    TextFileWriter::Result result;
    {
        const test_files::FifoUnblocker unblocker(fifo);
        result = TextFileWriter::write(path, QStringLiteral("new\n"));
    }

    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("通常のファイルではないため保存できません: ") + path);
    QCOMPARE(status_of(path).st_mode & S_IFMT, type);
    QCOMPARE(entries(dir.path()), before);
    if (!device && kind != SpecialFile::Socket) {
        // Nothing waits in the pipe for a reader.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        char byte = 0;
        QCOMPARE(::read(fd, &byte, 1), ssize_t(0));
        ::close(fd);
    }
#endif
}

void TestTextFileWriter::keeps_mode_bits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("in_place");  // a second hard link makes the save write in place
    QTest::addColumn<bool>("root_only");

    struct Row
    {
        const char *name;
        int mode;
        bool root_only;
    };
    const Row rows[] = {
        {"0600 owner only", 0600, false},
        {"0640 group reads", 0640, false},
        {"0755 script", 0755, false},
        {"0444 read-only, saved by root", 0444, true},
        {"0000 no permission, saved by root", 0000, true},
        {"02775 setgid", 02775, false},
        {"02664 setgid without group execute", 02664, false},
        {"04755 setuid", 04755, false},
        {"06755 setuid and setgid", 06755, false},
        {"01644 sticky", 01644, false},
    };
    // Each mode is tested twice, once with the file replaced and once in place, so the 10 modes
    // give 20 rows.
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.mode << false << row.root_only;
        QTest::newRow(qPrintable(QStringLiteral("%1, in place").arg(QLatin1String(row.name))))
            << row.mode << true << row.root_only;
    }
}

// Every mode bit survives a save, whichever way it is written; the ordinary
// save still replaces the file (a new inode), the in-place one keeps it.
void TestTextFileWriter::keeps_mode_bits()
{
#ifndef Q_OS_UNIX
    QSKIP("mode bits are a Unix test");
#else
    QFETCH(int, mode);
    QFETCH(bool, in_place);
    QFETCH(bool, root_only);

    const bool root = UnprivilegedScope::running_as_root();
    if (root_only && !root)
        QSKIP("only root may write a file without write permission");
    // A write clears setuid in any case, but setgid only together with group execute (02010). So
    // 04755 and 02775 are skipped, while 02664 gives 02000 after the mask and is still tested in
    // place.
    if (in_place && !root && (mode & 04000 || (mode & 02010) == 02010))
        QSKIP("the kernel clears setuid and setgid when an ordinary user writes a file in place");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tool.sh"));
    QVERIFY(put_bytes(path, "old\n"));
    if (in_place)
        QVERIFY(hard_link(path, dir.filePath(QStringLiteral("other name"))));
    // Comes after the content is written, since that write could itself clear setuid and setgid,
    // and mode 0000 would keep an ordinary user from writing at all.
    QVERIFY(set_mode(path, unsigned(mode)));
    // chmod() may drop a bit without an error, for instance setgid when the caller is not in the
    // file's group. Checked first, so that such a loss is not blamed on the save.
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(unsigned(mode)));
    const ino_t inode = status_of(path).st_ino;

    const TextFileWriter::Result result = TextFileWriter::write(path, QStringLiteral("new\n"));

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(unsigned(mode)));
    QCOMPARE(status_of(path).st_ino == inode, in_place);
    // The extra name of the in-place rows is the hard link made above; anything beyond that is a
    // left-over file.
    QCOMPARE(entries(dir.path()).size(), in_place ? 2 : 1);
#endif
}

void TestTextFileWriter::ordinary_owner_keeps_mode_bits_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("04755 setuid") << 04755;
    QTest::newRow("02775 setgid") << 02775;
    QTest::newRow("06750 setuid and setgid") << 06750;
}

// The file's owner, not root, saves it: the mode is set on the new file
// after its content, since a write by an ordinary user clears setuid and
// setgid.
void TestTextFileWriter::ordinary_owner_keeps_mode_bits()
{
#ifndef Q_OS_LINUX
    QSKIP("needs Linux file-system ids");
#else
    QFETCH(int, mode);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tool"));
    QVERIFY(put_bytes(path, "old\n"));
    const bool root = UnprivilegedScope::running_as_root();
    // Root hands the file to another user, and the folder too, because a replacement needs write
    // permission there. The mode is set afterwards, as the change of owner clears setuid and
    // setgid.
    if (root) {
        QVERIFY(set_owner(dir.path(), UnprivilegedScope::nobody, UnprivilegedScope::nobody));
        QVERIFY(set_owner(path, UnprivilegedScope::nobody, UnprivilegedScope::nobody));
    }
    QVERIFY(set_mode(path, unsigned(mode)));

    TextFileWriter::Result result;
    {
        UnprivilegedScope owner;
        // When the test is not run by root, the current user already owns the file and no change
        // of identity is needed.
        QVERIFY(!root || owner.effective());
        result = TextFileWriter::write(path, QStringLiteral("new\n"));
    }

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(unsigned(mode)));
    if (root)
        QCOMPARE(status_of(path).st_uid, uid_t(UnprivilegedScope::nobody));
#endif
}

void TestTextFileWriter::keeps_owner_and_group_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("saver");        // 0: root itself
    QTest::addColumn<uint>("saver_group");
    QTest::addColumn<bool>("in_place");     // whether the save must keep the inode

    const uint nobody = UnprivilegedScope::nobody;
    const uint mail = 8;
    // Root can give a new file any owner and group, so here the file may be replaced.
    QTest::newRow("root saves another user's file") << nobody << nobody << 0644 << 0u << 0u << false;
    QTest::newRow("root saves a file of another group") << 0u << mail << 0660 << 0u << 0u << false;
    // The saver may write the file as a member of its group but cannot give a new file to root.
    // Replacing it would change the owner, hence in place.
    QTest::newRow("member of the group saves root:mail 0660") << 0u << mail << 0660 << nobody << mail << true;
    // An owner may pass a file to a group he belongs to, so a replacement can get the old group
    // back. In the next row he is outside the group and cannot, so that file is written in place.
    QTest::newRow("owner in the file's group") << nobody << mail << 0664 << nobody << mail << false;
    QTest::newRow("owner outside the file's group") << nobody << mail << 0664 << nobody << nobody << true;
}

// Owner and group stay; where the saver could not give a new file the
// old owner or group, the file is written in place instead.
void TestTextFileWriter::keeps_owner_and_group()
{
#ifndef Q_OS_LINUX
    QSKIP("needs Linux file-system ids");
#else
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(int, mode);
    QFETCH(uint, saver);
    QFETCH(uint, saver_group);
    QFETCH(bool, in_place);

    if (!UnprivilegedScope::running_as_root())
        QSKIP("only root can give the fixture another owner and act as another user");
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // Lets the other user pass through the temporary directory, which is created for its owner
    // only.
    QVERIFY(set_mode(temporary.path(), 0755));
    const QString folder = temporary.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(folder));
    // Open to everyone, so that a file written in place is due to its owner or group and never to
    // a folder that takes no new files.
    QVERIFY(set_mode(folder, 0777));
    const QString path = folder + QStringLiteral("/aliases");
    QVERIFY(put_bytes(path, "old\n"));
    QVERIFY(set_owner(path, owner, group));
    QVERIFY(set_mode(path, unsigned(mode)));
    const ino_t inode = status_of(path).st_ino;

    TextFileWriter::Result result;
    if (saver == 0) {
        result = TextFileWriter::write(path, QStringLiteral("new\n"));
    } else {
        // Ends with the else branch, before the results are read.
        UnprivilegedScope as_saver(saver, saver_group);
        QVERIFY(as_saver.effective());
        result = TextFileWriter::write(path, QStringLiteral("new\n"));
    }

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    const struct stat after = status_of(path);
    QCOMPARE(uint(after.st_uid), owner);
    QCOMPARE(uint(after.st_gid), group);
    QCOMPARE(octal(after.st_mode & 07777), octal(unsigned(mode)));
    QCOMPARE(after.st_ino == inode, in_place);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("aliases")});
#endif
}

void TestTextFileWriter::keeps_hard_links_data()
{
    QTest::addColumn<QString>("saved_as");  // the name the editor has

    QTest::newRow("through the first name") << QStringLiteral("a.txt");
    QTest::newRow("through the second name") << QStringLiteral("b.txt");
    QTest::newRow("through a symbolic link") << QStringLiteral("link.txt");
}

void TestTextFileWriter::keeps_hard_links()
{
#ifndef Q_OS_UNIX
    QSKIP("hard links are a Unix test here");
#else
    QFETCH(QString, saved_as);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    QVERIFY(put_bytes(dir.filePath(QStringLiteral("a.txt")), "old\n"));
    QVERIFY(hard_link(dir.filePath(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("b.txt"))));
    QVERIFY(QFile::link(QStringLiteral("a.txt"), dir.filePath(QStringLiteral("link.txt"))));
    const ino_t inode = status_of(dir.filePath(QStringLiteral("a.txt"))).st_ino;

    const TextFileWriter::Result result = TextFileWriter::write(dir.filePath(saved_as), QStringLiteral("new\n"));

    QVERIFY2(result.ok, qPrintable(result.error));
    // All three names must give the new text. If a.txt were replaced by a rename, b.txt would keep
    // "old", and a.txt would have a new inode with a link count of 1.
    for (const char *name : {"a.txt", "b.txt", "link.txt"})
        QCOMPARE(file_bytes(dir.filePath(QLatin1String(name))), native("new\n"));
    QCOMPARE(status_of(dir.filePath(QStringLiteral("a.txt"))).st_ino, inode);
    // The symbolic link has an inode of its own and does not count here.
    QCOMPARE(status_of(dir.filePath(QStringLiteral("a.txt"))).st_nlink, nlink_t(2));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.txt"))).isSymLink());
    QCOMPARE(entries(dir.path()),
             (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("link.txt")}));
#endif
}

// User sets free-form attributes on the file, AccessList an access control list on the file,
// FolderDefaultList a list on the folder that new files in it inherit.
enum class Attribute { User, AccessList, FolderDefaultList };
Q_DECLARE_METATYPE(Attribute)

void TestTextFileWriter::keeps_extended_attributes_data()
{
    QTest::addColumn<Attribute>("attribute");
    QTest::addColumn<bool>("in_place");

    QTest::newRow("user attributes") << Attribute::User << false;
    QTest::newRow("user attributes, in place") << Attribute::User << true;
    QTest::newRow("access control list") << Attribute::AccessList << false;
    QTest::newRow("access control list, in place") << Attribute::AccessList << true;
    // The new file would inherit the folder's default list: the old file
    // had none, so the saved one must have none either.
    QTest::newRow("folder's default list not taken over") << Attribute::FolderDefaultList << false;
}

// The attributes after the save are the attributes before it, name for
// name and byte for byte, and the mode bits with them (an access control
// list and the group bits depend on each other).
void TestTextFileWriter::keeps_extended_attributes()
{
#ifndef Q_OS_LINUX
    QSKIP("extended attributes are a Linux test here");
#else
    QFETCH(Attribute, attribute);
    QFETCH(bool, in_place);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    const QByteArray native_path = QFile::encodeName(path);
    QVERIFY(put_bytes(path, "old\n"));
    if (in_place)
        QVERIFY(hard_link(path, dir.filePath(QStringLiteral("twin.txt"))));
    // On failure errno is left set for the check after the switch. The flag 0 creates the
    // attribute or replaces an existing one.
    auto set = [](const QByteArray &target, const char *name, const QByteArray &value) {
        return ::setxattr(target.constData(), name, value.constData(), size_t(value.size()), 0) == 0;
    };
    // Owner and the named user may read and write, group and others only read, and the mask allows
    // read and write. With such a list the group bits of the mode show the mask, so the file reads
    // as 0664 although the owning group itself has only 4.
    const QByteArray user_list = acl({{0x01, 6, no_id}, {0x02, 6, UnprivilegedScope::nobody}, {0x04, 4, no_id},
                                      {0x10, 6, no_id}, {0x20, 4, no_id}});
    bool supported = true;
    switch (attribute) {
    case Attribute::User:
        // The second value holds a NUL and the byte FF, so a copy that treats values as C strings
        // would cut it short.
        supported = set(native_path, "user.origin", "hekiken test")
                    && set(native_path, "user.binary", QByteArray("\0\x01\xFF", 3));
        break;
    case Attribute::AccessList:
        supported = set(native_path, "system.posix_acl_access", user_list);
        break;
    // The list goes on the folder after notes.txt was made, so the old file has not inherited it.
    // Only a file created later, such as a replacement, would.
    case Attribute::FolderDefaultList:
        supported = set(QFile::encodeName(dir.path()), "system.posix_acl_default",
                        acl({{0x01, 7, no_id}, {0x02, 7, UnprivilegedScope::nobody}, {0x04, 5, no_id},
                             {0x10, 7, no_id}, {0x20, 5, no_id}}));
        break;
    }
    // errno comes from the setxattr() that failed, since nothing after a failure sets it again.
    // Keep other calls out from between. A failure for another reason goes on to the check below
    // and fails the test.
    if (!supported && (errno == ENOTSUP || errno == EOPNOTSUPP))
        QSKIP("the file system of the temporary folder has no such attributes");
    QVERIFY(supported);
    const Attributes before = attributes_of(path);
    // Guards the fixture: in the rows that set attributes on the file there must be some to lose,
    // and in the default-list row the file must start with none.
    QCOMPARE(before.isEmpty(), attribute == Attribute::FolderDefaultList);
    // Read after the list is set, because setting it changes the mode bits.
    const mode_t mode = status_of(path).st_mode & 07777;
    const ino_t inode = status_of(path).st_ino;

    const TextFileWriter::Result result = TextFileWriter::write(path, QStringLiteral("new\n"));

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    QCOMPARE(attributes_of(path), before);
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(mode));
    QCOMPARE(status_of(path).st_ino == inode, in_place);
#endif
}

void TestTextFileWriter::saves_in_place_in_a_folder_without_write_permission_data()
{
    QTest::addColumn<bool>("temp_writable");

    QTest::newRow("backup in the temporary folder") << true;
    QTest::newRow("no place for a backup") << false;
}

// A writable file in a folder that takes no new files cannot be replaced;
// it is written in place, its backup in the temporary folder. With no place
// for a backup at all, the save is refused and the file left alone.
void TestTextFileWriter::saves_in_place_in_a_folder_without_write_permission()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are a Unix test here");
#else
    QFETCH(bool, temp_writable);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QDir dir(temporary.path());
    QVERIFY(set_mode(dir.path(), 0755));
    QVERIFY(dir.mkdir(QStringLiteral("locked")));
    QVERIFY(dir.mkdir(QStringLiteral("temp")));
    const QString folder = dir.filePath(QStringLiteral("locked"));
    const QString temp = dir.filePath(QStringLiteral("temp"));
    const QString path = folder + QStringLiteral("/open.txt");
    QVERIFY(put_bytes(path, "old\n"));
    // Writable for everyone, so the unprivileged user can write the file in place even though root
    // may have made it.
    QVERIFY(set_mode(path, 0666));
    // Locked only after the file inside has been made. The mode 0555 allows reaching the file but
    // not adding, renaming or removing names.
    QVERIFY(set_mode(folder, 0555));
    QVERIFY(set_mode(temp, temp_writable ? 0777 : 0555));
    // Declared after the temporary directory and so run before its removal, which needs write
    // permission on both folders.
    const auto restore = qScopeGuard([&] {
        set_mode(folder, 0755);
        set_mode(temp, 0755);
    });
    // TMPDIR is changed only after `temporary` has been created, since QTemporaryDir would
    // otherwise look for its place in the new folder.
    const QByteArray old_temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    const auto restore_temp = qScopeGuard([&old_temp] {
        // qgetenv() gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. The test for null keeps the two apart when restoring.
        if (old_temp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old_temp);
    });
    const ino_t inode = status_of(path).st_ino;

    TextFileWriter::Result result;
    {
        UnprivilegedScope unprivileged;
        if (!unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        result = TextFileWriter::write(path, QStringLiteral("new\n"));
    }

    if (temp_writable) {
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(file_bytes(path), native("new\n"));
    } else {
        QVERIFY(!result.ok);
        QCOMPARE(result.error, system_error::describe(system_error::reason(EACCES), path));
        QCOMPARE(file_bytes(path), QByteArray("old\n"));
    }
    // Holds in both rows: written in place or left alone, the file is the same inode.
    QCOMPARE(status_of(path).st_ino, inode);
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(0666));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("open.txt")});
    // The backup is gone again after a successful save, and nothing was put there in the other
    // row.
    QCOMPARE(entries(temp), QStringList());
#endif
}

// SizeLimit works with a limit on file size; the other three use a small disk and so need root.
// They differ in the step that runs out of space: writing the content in place, making the backup,
// or writing the replacement.
enum class WriteFault { SizeLimit, NoSpaceInPlace, NoSpaceForBackup, NoSpaceForReplacement };
Q_DECLARE_METATYPE(WriteFault)

void TestTextFileWriter::failed_write_keeps_old_content_data()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<bool>("in_place");
    QTest::addColumn<int>("old_size");
    QTest::addColumn<int>("new_size");
    QTest::addColumn<int>("error_number");

    // A file size limit stops the in-place write after its backup is made.
    QTest::newRow("in place: write fails midway") << WriteFault::SizeLimit << true << 100 << 70000 << EFBIG;
    // On a 256 KiB disk: room for the old content twice, not for the new.
    QTest::newRow("in place: disk fills up") << WriteFault::NoSpaceInPlace << true << 100 << 200 << ENOSPC;
    // Old content and backup together need 150 + 150 = 300 of 256 KiB. The new text is only 10
    // KiB, so the failure can come from nothing but the backup.
    QTest::newRow("in place: no room for the backup")
        << WriteFault::NoSpaceForBackup << true << 150 << 10 << ENOSPC;
    // The old file must stay until the new one is complete: 150 + 200 = 350 KiB do not fit, though
    // the 200 alone would.
    QTest::newRow("replacement: disk fills up") << WriteFault::NoSpaceForReplacement << false << 150 << 200 << ENOSPC;
}

// A write that fails leaves the old content under every name of the file,
// says why, and leaves no backup or temporary file behind. Sizes in KiB
// on a small disk, in bytes otherwise.
void TestTextFileWriter::failed_write_keeps_old_content()
{
#ifndef Q_OS_LINUX
    QSKIP("needs Linux resource limits and mounts");
#else
    QFETCH(WriteFault, fault);
    QFETCH(bool, in_place);
    QFETCH(int, old_size);
    QFETCH(int, new_size);
    QFETCH(int, error_number);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QString folder = temporary.path();
    // Declared after `temporary` and therefore unmounted before that directory is deleted.
    std::unique_ptr<SmallTmpfs> disk;
    int unit = 1;
    if (fault != WriteFault::SizeLimit) {
        if (!UnprivilegedScope::running_as_root())
            QSKIP("only root may mount a small disk");
        folder = temporary.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(folder));
        disk = std::make_unique<SmallTmpfs>(folder, 256 * 1024);
        if (!disk->mounted())
            QSKIP("no tmpfs may be mounted here");
        unit = 1024;
    }
    const QString path = folder + QStringLiteral("/data.txt");
    const QString twin = folder + QStringLiteral("/twin.txt");
    QByteArray old_bytes;
    // The lines are numbered so that a block which is missing, repeated or in the wrong place
    // after a restore changes the bytes. The last line is then cut to reach the exact size.
    for (int i = 0; old_bytes.size() < old_size * unit; ++i)
        old_bytes += "line " + QByteArray::number(i) + "\n";
    old_bytes.truncate(old_size * unit);
    QVERIFY(put_bytes(path, old_bytes));
    // Kept in alphabetical order, because the list is compared with the sorted result of entries()
    // at the end.
    QStringList names{QStringLiteral("data.txt")};
    if (in_place) {
        QVERIFY(hard_link(path, twin));
        names << QStringLiteral("twin.txt");
    }
    const ino_t inode = status_of(path).st_ino;
    // ASCII letters only, so the number of characters is also the number of bytes.
    const QString text(new_size * unit, QLatin1Char('n'));

    TextFileWriter::Result result;
    if (fault == WriteFault::SizeLimit) {
        // Makes the old 100 bytes and a backup of them possible, but stops the 70000 new bytes
        // after 4096. It ends with this block, before the files are read back.
        FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        result = TextFileWriter::write(path, text);
    } else {
        result = TextFileWriter::write(path, text);
    }

    QVERIFY(!result.ok);
    QCOMPARE(result.error, system_error::describe(system_error::reason(error_number), path));
    for (const QString &name : names)
        QVERIFY2(file_bytes(folder + QLatin1Char('/') + name) == old_bytes, qPrintable(name));
    // Holds for a failed replacement too, where the old file must never have been moved aside and
    // recreated.
    QCOMPARE(status_of(path).st_ino, inode);
    QCOMPARE(entries(folder), names);
#endif
}

// MountedFile and AppendOnlyFolder let a temporary file be created but not renamed over the
// target. With LongName it cannot be created: its suffix adds 7 bytes, giving 249 + 7 = 256 and 82
// * 3 + 4 + 7 = 257, where 255 are allowed. Counted in characters, the second would be a harmless
// 93.
enum class RenameObstacle { MountedFile, AppendOnlyFolder, LongName };
Q_DECLARE_METATYPE(RenameObstacle)

void TestTextFileWriter::saves_in_place_where_no_rename_can_replace_data()
{
    QTest::addColumn<RenameObstacle>("obstacle");
    QTest::addColumn<QString>("name");

    // The rename fails with EBUSY.
    QTest::newRow("file mounted on its own") << RenameObstacle::MountedFile << QStringLiteral("hosts");
    // The rename fails with EPERM and the temporary file cannot be removed.
    QTest::newRow("append-only folder") << RenameObstacle::AppendOnlyFolder << QStringLiteral("notes.txt");
    // The temporary name "<name>.XXXXXX" is one byte over NAME_MAX.
    QTest::newRow("name of 249 bytes")
        << RenameObstacle::LongName << QString(245, QLatin1Char('x')) + QStringLiteral(".txt");
    // Bytes count, not characters: 82 of three bytes each.
    QTest::newRow("name of 250 bytes in 86 characters")
        << RenameObstacle::LongName << utf16(u"名").repeated(82) + QStringLiteral(".txt");
}

// Where renaming a new file over the old one would fail, the file is
// written in place: the save succeeds, keeps the inode and mode, and
// leaves no temporary file or backup beside it.
void TestTextFileWriter::saves_in_place_where_no_rename_can_replace()
{
#ifndef Q_OS_LINUX
    QSKIP("mounts and folder flags are a Linux test here");
#else
    QFETCH(RenameObstacle, obstacle);
    QFETCH(QString, name);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString folder = temporary.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QLatin1Char('/') + name;
    QVERIFY(put_bytes(path, "old\n"));
    QVERIFY(set_mode(path, 0640));
    // Both guards are declared after `temporary`, so the mount is gone and the flag cleared before
    // the directory is deleted.
    std::unique_ptr<BindMount> mount;
    std::unique_ptr<AppendOnlyFolder> append_only;
    switch (obstacle) {
    case RenameObstacle::LongName:
        break;
    case RenameObstacle::MountedFile: {
        if (!UnprivilegedScope::running_as_root())
            QSKIP("only root may mount a file");
        // Has the same content and mode as the file it will cover, so the checks at the end hold
        // for every obstacle alike.
        const QString source = temporary.filePath(QStringLiteral("mounted"));
        QVERIFY(put_bytes(source, "old\n"));
        QVERIFY(set_mode(source, 0640));
        mount = std::make_unique<BindMount>(source, path);
        if (!mount->mounted())
            QSKIP("no file may be mounted on another here");
        break;
    }
    case RenameObstacle::AppendOnlyFolder:
        // The file under test already exists at this point. Its content can still be changed,
        // since the flag is on the folder and only protects the names in it.
        append_only = std::make_unique<AppendOnlyFolder>(folder);
        if (!append_only->set())
            QSKIP(qPrintable(why_not_append_only(append_only->error())));
        break;
    }
    const QStringList before = entries(folder);
    // Taken after the obstacle is in place: with a file mounted on the path, this is the inode of
    // the mounted file, which is the one that must receive the text.
    const ino_t inode = status_of(path).st_ino;

    const TextFileWriter::Result result = TextFileWriter::write(path, QStringLiteral("new\n"));

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(file_bytes(path), native("new\n"));
    QCOMPARE(status_of(path).st_ino, inode);
    // In the append-only folder a temporary file could not be removed again, so equal listings
    // show that none was created there.
    QCOMPARE(entries(folder), before);
    QCOMPARE(octal(status_of(path).st_mode & 07777), octal(0640));
#endif
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTextFileWriter)
#include "tst_text_file_writer.moc"
