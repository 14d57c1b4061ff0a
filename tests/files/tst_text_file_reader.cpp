/*
 * Exercises `TextFileReader` against real files, in-memory bytes and a second UTF-8 decoder,
 * covering what text comes out, which status and message a refusal carries, and how reading reacts
 * to limits, changes and cancellation. Qt Test pairs each `_data` slot with the slot of the same
 * name and runs that slot once per row, so the rows hold inputs and expectations and the test body
 * holds the steps. File tests create their input in a temporary directory, call
 * `TextFileReader::read` and compare status, text and exact error. Edits during a read and
 * cancellations go through callbacks in `Options`, so they happen at a known point of the read.
 * Cases that could exhaust memory run in a forked child that reports back through a pipe.
 */
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <random>

#include "support/file_helpers.h"
#include "files/system_error.h"
#include "files/text_file_reader.h"
#include "files/utf8_check.h"
#include "strict_utf8_reference.h"
#include "support/unprivileged_scope.h"
#include "support/utf16_literal.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Lets the status travel through test data rows, which store their values as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(TextFileReader::Status)

namespace {

// Takes an explicit size because a QByteArray made from a plain literal ends at its first zero
// byte: `"a\0b\0"` would become one byte, while `bytes("a\0b\0", 4)` keeps all four.
QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

QString hex(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex(' '));
}

#ifdef Q_OS_LINUX
// Starts out as a failure: if the pipe or the fork cannot be made, the caller sees
// `exited_normally` false and no output.
struct ChildRun
{
    bool exited_normally = false;
    QByteArray output;
};

// Runs `body` in a child process whose address space may grow by only
// `headroom` bytes: an allocation of a large file's size fails there and,
// uncaught, ends the child abnormally. Returns what the body gave back.
ChildRun run_with_memory_headroom(qint64 headroom, const std::function<QByteArray()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // The child works on a copy of this process's memory, so `body` can use variables captured by
    // reference, but nothing it changes there is seen by the parent. Its result has to come back
    // as bytes through the pipe.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // An abort ends the child at once, not in the test library's
        // crash report.
        for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS})
            std::signal(fatal, SIG_DFL);
        // The first field of statm is the present address space in pages. The limit applies to the
        // whole address space, libraries included, so it must be built on top of what is already
        // in use. With 4096-byte pages, 50000 pages and a headroom of 268435456, the cap is
        // 204800000 + 268435456 = 473235456 bytes.
        unsigned long pages = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t cap = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(headroom);
        const rlimit limit{cap, cap};
        // Without a measured size or a working limit the run would prove nothing about memory, so
        // it ends with a nonzero code, which the parent reports as a failed run.
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        // Nothing may leave the child but through _exit: an exception
        // would go on to run the rest of the tests in it.
        try {
            const QByteArray output = body();
            // One write has to take the whole output; a partial write counts as a failure and
            // gives exit code 3.
            const bool sent = ::write(channel[1], output.constData(), size_t(output.size())) == output.size();
            ::_exit(sent ? 0 : 3);
        } catch (...) {
            ::_exit(4);
        }
    }
    ::close(channel[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t got = 0;
    // Reading ends when no write end of the pipe is open any more, which is why the parent closed
    // its own copy first; otherwise this loop would wait for ever. The output is drained before
    // `waitpid`, so a child with more output than the pipe holds cannot block while the parent
    // waits for it. After a failed fork there is no writer and the loop ends at once.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, int(got));
    ::close(channel[0]);
    int status = 0;
    // A child killed by a signal fails the first test, and exit codes 2, 3 and 4 fail the second,
    // so true means that `body` returned and its output was sent whole.
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.exited_normally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
#endif

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration. A data slot has to be named after its test with `_data` added, or the test gets no
// rows.
class TestTextFileReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void progress_comes_chunk_by_chunk();
    void cancel_stops_the_read_data();
    void cancel_stops_the_read();
    void reads_fixture_data();
    void reads_fixture();
    void fails_with_system_reason_data();
    void fails_with_system_reason();
    void refuses_what_is_not_a_regular_file_data();
    void refuses_what_is_not_a_regular_file();
    void refuses_files_over_the_limit_without_allocating_data();
    void refuses_files_over_the_limit_without_allocating();
    void size_limit_boundary_data();
    void size_limit_boundary();
    void reads_proc_files_to_the_end_data();
    void reads_proc_files_to_the_end();
    void reports_a_file_changed_while_read_data();
    void reports_a_file_changed_while_read();
    void stops_at_the_limit_when_the_file_grows();
    void decode_agrees_with_strict_reference_data();
    void decode_agrees_with_strict_reference();

private:
    // Shared by the rows of `reads_fixture`, which overwrite one file in it; the other file tests
    // make a directory of their own in each run.
    QTemporaryDir _dir;
};

// Valid rows give the text with CRLF and lone CR turned into LF; invalid rows expect the whole
// input to be refused.
void TestTextFileReader::reads_fixture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TextFileReader::Status>("status");
    QTest::addColumn<QString>("text");

    const auto ok = TextFileReader::Status::Ok;
    const auto bad = TextFileReader::Status::NotUtf8;
    // Literals passed as `content` are measured up to their first zero byte, so rows with zero
    // bytes inside go through `bytes`.
    auto valid = [&](const char *name, const QByteArray &content, const QString &text) {
        QTest::newRow(name) << content << ok << text;
    };
    // Expects empty text, so a refused file must not hand over the good part before the bad byte.
    auto invalid = [&](const char *name, const QByteArray &content) {
        QTest::newRow(name) << content << bad << QString();
    };

    valid("empty", QByteArray(), QString());
    valid("ascii with final line break", "a = 1\nb = 2\n", utf16(u"a = 1\nb = 2\n"));
    valid("no final line break", "a\nb", utf16(u"a\nb"));
    valid("only line breaks", "\n\n", utf16(u"\n\n"));
    valid("japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", utf16(u"日本語\n"));
    // A byte order mark is neither dropped nor treated as a signature: it stays in the text as
    // U+FEFF, at the start as well as in the middle.
    valid("bom kept as U+FEFF", "\xEF\xBB\xBFx\n", utf16(u"\uFEFFx\n"));
    valid("bom alone", "\xEF\xBB\xBF", utf16(u"\uFEFF"));
    valid("bom inside the text", "a\xEF\xBB\xBF", utf16(u"a\uFEFF"));
    valid("crlf", "a\r\nb\r\n", utf16(u"a\nb\n"));
    valid("lone cr", "a\rb\r", utf16(u"a\nb\n"));
    // The first CR stands alone and the second pairs with the LF, giving two line breaks, not
    // three or one. In the next row LF and CR in that order are no pair, so they also give two.
    valid("cr cr lf", "a\r\r\nb", utf16(u"a\n\nb"));
    valid("lf cr", "a\n\rb", utf16(u"a\n\nb"));
    valid("mixed line ends", "1\r\n2\n3\r4\r\n\r\n5", utf16(u"1\n2\n3\n4\n\n5"));
    valid("crlf after japanese", "\xE3\x81\x82\r\n", utf16(u"あ\n"));
    valid("nul bytes", bytes("a\0b\0", 4), utf16(u"a\0b\0"));
    valid("control characters", "\x01\x07\x1B[0m\x7F\t\f\v", utf16(u"\x01\x07\x1B[0m\x7F\t\f\v"));
    // The next rows sit on the edges of each sequence length. C2 80 gives (2 << 6) + 0 = 0x80 and
    // DF BF gives (0x1F << 6) + 0x3F = 0x7FF; one step outside such an edge needs another length.
    valid("smallest two-byte U+0080", "\xC2\x80", utf16(u"\u0080"));
    valid("largest two-byte U+07FF", "\xDF\xBF", utf16(u"\u07FF"));
    valid("smallest three-byte U+0800", "\xE0\xA0\x80", utf16(u"\u0800"));
    valid("below surrogates U+D7FF", "\xED\x9F\xBF", utf16(u"\uD7FF"));
    valid("above surrogates U+E000", "\xEE\x80\x80", utf16(u"\uE000"));
    // U+FFFD is legal content here, so finding it in decoded text cannot serve as the sign of a
    // decoding error.
    valid("replacement character itself", "\xEF\xBF\xBD", utf16(u"\uFFFD"));
    valid("noncharacter U+FFFF", "\xEF\xBF\xBF", utf16(u"\uFFFF"));
    valid("smallest four-byte U+10000", "\xF0\x90\x80\x80", utf16(u"\U00010000"));
    valid("emoji", "a\xF0\x9F\x98\x80z", utf16(u"a\U0001F600z"));
    valid("largest code point U+10FFFF", "\xF4\x8F\xBF\xBF", utf16(u"\U0010FFFF"));

    // Overlong forms spell a code point in more bytes than it needs. C0 AF would give 0x2F, an
    // ASCII slash; E0 9F BF would give 0x7FF, which fits in two bytes; F0 8F BF BF would give
    // 0xFFFF, which fits in three.
    invalid("overlong two-byte C0 AF", "a\xC0\xAF");
    invalid("overlong two-byte C1 BF", "\xC1\xBF");
    invalid("overlong nul C0 80", "\xC0\x80");
    invalid("overlong three-byte E0 80 AF", "\xE0\x80\xAF");
    invalid("overlong three-byte E0 9F BF", "\xE0\x9F\xBF");
    invalid("overlong four-byte F0 80 80 AF", "\xF0\x80\x80\xAF");
    invalid("overlong four-byte F0 8F BF BF", "\xF0\x8F\xBF\xBF");
    invalid("high surrogate U+D800", "\xED\xA0\x80");
    invalid("low surrogate U+DFFF", "x\xED\xBF\xBFx");
    // The two halves are U+D83D and U+DE00, which in UTF-16 form U+1F600. UTF-8 must write that as
    // the four bytes F0 9F 98 80, as in the emoji row above, so the six-byte spelling is refused.
    invalid("surrogate pair encoded as two", "\xED\xA0\xBD\xED\xB8\x80");
    // F4 90 80 80 works out to (4 << 18) + (0x10 << 12) = 0x110000, one past the last code point.
    invalid("above U+10FFFF F4 90", "\xF4\x90\x80\x80");
    invalid("lead F5", "\xF5\x80\x80\x80");
    invalid("lead F7", "\xF7\xBF\xBF\xBF");
    invalid("five-byte form", "\xF8\x88\x80\x80\x80");
    invalid("six-byte form", "\xFC\x84\x80\x80\x80\x80");
    invalid("byte FE", "a\xFE");
    invalid("byte FF", "\xFF");
    invalid("byte C0 alone", "\xC0");
    invalid("byte C1 alone", "\xC1 ");
    invalid("truncated two-byte at end", "abc\xC3");
    invalid("truncated three-byte at end", "\xE3\x81");
    invalid("truncated four-byte at end", "\xF0\x9F\x98");
    // The literal is split because a hex escape takes in every hex digit that follows: `\x81a`
    // would be read as a single escape. The rows with `"b"` and `"a\0b\0"` are split for the same
    // reason.
    invalid("truncated three-byte before ascii", "\xE3\x81" "a");
    invalid("truncated before line break", "\xE3\n");
    invalid("stray continuation 80", "\x80");
    invalid("stray continuation BF in ascii", "a\xBF" "b");
    invalid("extra continuation after a sequence", "\xC3\xA9\xA9");
    invalid("latin-1 e acute", "caf\xE9\n");
    // The bad byte comes after 100005 good ones, so an answer based on the start of the file would
    // be wrong.
    invalid("one bad byte after much good text",
            QByteArray(100000, 'a') + "\r\n\xE6\x97\xA5" + QByteArray(1, '\xFF'));
    // FE and FF do not occur in UTF-8 at all, so the byte order mark alone is enough for refusal;
    // no switch to UTF-16 is expected.
    invalid("utf-16le with bom", bytes("\xFF\xFE" "a\0b\0", 6));
    invalid("utf-16be with bom", bytes("\xFE\xFF\0a\0b", 6));
    invalid("utf-16le japanese with bom", bytes("\xFF\xFE\xE5\x65\x2C\x67", 6));
    // 日本語 and its line break in Shift_JIS.
    invalid("shift_jis japanese", "\x93\xFA\x96\x7B\x8C\xEA\r\n");
    invalid("shift_jis half-width katakana", "\xB1\xB2\xB3");
}

void TestTextFileReader::reads_fixture()
{
    QFETCH(QByteArray, content);
    QFETCH(TextFileReader::Status, status);
    QFETCH(QString, text);

    QVERIFY(_dir.isValid());
    const QString path = _dir.filePath(QStringLiteral("fixture.txt"));
    QFile file(path);
    // Every row writes to the same path, so the content of the row before must be cut away.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Closing flushes QFile's buffer; before that the reader could find the file short or empty.
    file.close();

    const TextFileReader::Result result = TextFileReader::read(path);
    QCOMPARE(result.status, status);
    QCOMPARE(result.text(), text);
    // Holds for the invalid rows as well: `NotUtf8` comes with an empty error, and the status
    // alone says what happened.
    QVERIFY(result.error.isEmpty());
    // Decoding the same bytes from memory must accept and refuse exactly what reading them from
    // disk does.
    QCOMPARE(TextFileReader::decode(content).has_value(), status == TextFileReader::Status::Ok);
}

void TestTextFileReader::fails_with_system_reason_data()
{
    QTest::addColumn<QString>("name");  // under the temporary directory
    QTest::addColumn<int>("error_number");
    // Set where the failure rests on permission bits, which root normally bypasses.
    QTest::addColumn<bool>("needs_permission_checks");

    QTest::newRow("missing file") << QStringLiteral("missing.py") << ENOENT << false;
    QTest::newRow("missing directory") << QStringLiteral("nowhere/a.py") << ENOENT << false;
    QTest::newRow("a directory") << QStringLiteral("folder") << EISDIR << false;
    // A plain file stands where the path needs a directory, which the system reports as ENOTDIR,
    // not as a missing file.
    QTest::newRow("below a plain file") << QStringLiteral("plain.txt/a.py") << ENOTDIR << false;
    QTest::newRow("no read permission") << QStringLiteral("secret.txt") << EACCES << true;
}

void TestTextFileReader::fails_with_system_reason()
{
    QFETCH(QString, name);
    QFETCH(int, error_number);
    QFETCH(bool, needs_permission_checks);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open to the unprivileged user the permission row reads as.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char *file_name : {"plain.txt", "secret.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(file_name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("print(1)\n");
    }
    // Removes read permission after the content has been written, and leaves write permission
    // alone, so opening for reading fails with EACCES even for the owner.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("secret.txt")), QFile::WriteOwner));

    const QString path = dir.filePath(name);
    // Declared outside the block so that it outlives `unprivileged`, whose scope covers the read
    // but not the checks below.
    TextFileReader::Result result;
    {
        UnprivilegedScope unprivileged;
        if (needs_permission_checks && !unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        result = TextFileReader::read(path);
    }
    QCOMPARE(result.status, TextFileReader::Status::Failed);
    QVERIFY(result.utf8.isEmpty());
    QCOMPARE(result.error, system_error::describe(system_error::reason(error_number), path));
    QVERIFY(result.error.contains(path));
    // Guards the comparison above: with an empty reason on both sides the messages could match
    // while telling the user nothing.
    QVERIFY(!system_error::reason(error_number).isEmpty());
}

using test_files::SpecialFile;
Q_DECLARE_METATYPE(SpecialFile)

void TestTextFileReader::refuses_what_is_not_a_regular_file_data()
{
    QTest::addColumn<QString>("device");  // empty: a special file of the kind below
    QTest::addColumn<SpecialFile>("kind");

    // `kind` plays no part in a row that names a device; the value just fills the column.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << SpecialFile::Fifo;
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom") << SpecialFile::Fifo;
    QTest::newRow("fifo without writer") << QString() << SpecialFile::Fifo;
    QTest::newRow("unix socket") << QString() << SpecialFile::Socket;
    QTest::newRow("symbolic link to a fifo") << QString() << SpecialFile::LinkToFifo;
}

// Pipes, sockets and devices are refused at once: never read for ever
// (/dev/zero), never waited on (a FIFO with no writer).
void TestTextFileReader::refuses_what_is_not_a_regular_file()
{
    QFETCH(QString, device);
    QFETCH(SpecialFile, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Skips where the path is missing or is something else, since the row would then test another
    // refusal.
    if (!device.isEmpty() && !test_files::is_character_device(device))
        QSKIP("no such device here");
    const QString path = device.isEmpty() ? test_files::make_special_file(kind, dir.path()) : device;
    QVERIFY(!path.isEmpty());
    // Set up before the read and kept to the end of the test: a blocking open of a FIFO with no
    // writer does not return, so code placed after a stuck read would not get to run.
    const test_files::FifoUnblocker unblocker(dir.filePath(QStringLiteral("pipe.txt")));

    const TextFileReader::Result result = TextFileReader::read(path);

    QCOMPARE(result.status, TextFileReader::Status::Failed);
    QCOMPARE(result.error, QStringLiteral("通常のファイルではないため開けません: ") + path);
    QVERIFY(result.utf8.isEmpty());
}

void TestTextFileReader::refuses_files_over_the_limit_without_allocating_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("size_text");

    // The size is 536870913 bytes, and the message is expected to round it up to 513 MiB: rounded
    // down, it would name the same 512 MiB as the limit. The last row, 3221225472 bytes, also
    // exceeds what a signed 32-bit size can hold.
    QTest::newRow("one byte over 512 MiB") << (qint64(512) << 20) + 1 << QStringLiteral("513 MiB");
    QTest::newRow("1.5 GiB") << (qint64(3) << 29) << QStringLiteral("1.5 GiB");
    QTest::newRow("3 GiB") << (qint64(3) << 30) << QStringLiteral("3.0 GiB");
}

// A sparse file costs no disk; the read runs in a child process with so
// little address space to spare that allocating the file's size would fail:
// the refusal must come from the size alone.
void TestTextFileReader::refuses_files_over_the_limit_without_allocating()
{
#ifndef Q_OS_LINUX
    QSKIP("needs fork and an address space limit");
#else
    QFETCH(qint64, size);
    QFETCH(QString, size_text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.log"));
    QVERIFY(test_files::make_sparse(path, size));

    // The headroom of 256 MiB is about half the smallest size in the table, so a buffer for any of
    // these files would not fit, while a refusal needs very little.
    const ChildRun run = run_with_memory_headroom(qint64(256) << 20, [&path] {
        const TextFileReader::Result result = TextFileReader::read(path);
        // Sends three lines: the status number, the length of the text and the message. The parent
        // splits at line breaks and insists on three parts, so the message must stay on one line.
        return QByteArray::number(int(result.status)) + '\n' + QByteArray::number(result.text().size()) + '\n'
               + result.error.toUtf8();
    });

    QVERIFY2(run.exited_normally, "the child ran out of memory or crashed");
    const QList<QByteArray> parts = run.output.split('\n');
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0].toInt(), int(TextFileReader::Status::Failed));
    QCOMPARE(parts[1].toInt(), 0);
    // The two-argument form of `arg` fills both places in one pass, so a percent sign in the path
    // is not taken for a placeholder.
    QCOMPARE(QString::fromUtf8(parts[2]),
             QStringLiteral("ファイルが大きすぎるため開けません（%1、上限 512 MiB）: %2").arg(size_text, path));
    QCOMPARE(QFileInfo(path).size(), size);
#endif
}

void TestTextFileReader::size_limit_boundary_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");

    // The limit is inclusive: 1000 bytes are read, 1001 are refused.
    QTest::newRow("at the limit") << 1000 << true;
    QTest::newRow("one byte over the limit") << 1001 << false;
}

void TestTextFileReader::size_limit_boundary()
{
    QFETCH(int, size);
    QFETCH(bool, read);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("edge.txt"));
    QVERIFY(test_files::put_bytes(path, QByteArray(size, 'x')));
    TextFileReader::Options options;
    // A small limit tests the same boundary without a file of half a gigabyte.
    options.size_limit = 1000;

    const TextFileReader::Result result = TextFileReader::read(path, options);

    if (read) {
        QCOMPARE(result.status, TextFileReader::Status::Ok);
        QCOMPARE(result.text(), QString(size, QLatin1Char('x')));
    } else {
        QCOMPARE(result.status, TextFileReader::Status::Failed);
        // Sizes this small are named in plain bytes, so the message shows the one byte of
        // difference.
        QCOMPARE(result.error,
                 QStringLiteral("ファイルが大きすぎるため開けません（1001 B、上限 1000 B）: ") + path);
        QVERIFY(result.utf8.isEmpty());
    }
}

void TestTextFileReader::reads_proc_files_to_the_end_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("min_size");  // bytes at least expected

    QTest::newRow("/proc/filesystems") << QStringLiteral("/proc/filesystems") << 20;
    QTest::newRow("/proc/self/mountinfo") << QStringLiteral("/proc/self/mountinfo") << 20;
    // Larger than the first buffer for a file of unknown size.
    QTest::newRow("/proc/kallsyms") << QStringLiteral("/proc/kallsyms") << (1 << 20);
}

// Files under /proc report a size of 0; their text is read to its end all
// the same. The text must be what a plain read just before or just after
// finds (a kernel table may change in between).
void TestTextFileReader::reads_proc_files_to_the_end()
{
    QFETCH(QString, path);
    QFETCH(int, min_size);

    if (!QFileInfo::exists(path))
        QSKIP("no such file here");
    // Confirms the premise of the test: a reader that relied on the reported size would stop at
    // zero bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    const QByteArray before = test_files::file_bytes(path);
    // Such files differ between systems and may be short or unreadable for this user; the row is
    // then skipped, not failed.
    if (before.size() < min_size)
        QSKIP("the file is too small here to test reading it in several chunks");

    const TextFileReader::Result result = TextFileReader::read(path);
    const QByteArray after = test_files::file_bytes(path);

    QVERIFY2(result.ok(), qPrintable(result.error));
    // Encoding the text again gives the file's bytes back as long as they hold no CR, because the
    // reader turns line ends into LF.
    const QByteArray read = result.text().toUtf8();
    QVERIFY2(read == before || read == after, qPrintable(QString::number(read.size())));
}

// The edits made during a read; the switch in the test carries them out.
enum class Change { Grows, GrowsToFinishCharacter, Shrinks, RewrittenSameSize };
Q_DECLARE_METATYPE(Change)

void TestTextFileReader::reports_a_file_changed_while_read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Change>("change");

    QTest::newRow("grows") << QByteArray("line 1\n") << Change::Grows;
    // The bytes read are valid UTF-8 in the end: still not one version.
    QTest::newRow("grows to finish a character") << QByteArray("ab\xE6\x97") << Change::GrowsToFinishCharacter;
    QTest::newRow("shrinks") << QByteArray("line 1\nline 2\n") << Change::Shrinks;
    QTest::newRow("rewritten at the same size") << QByteArray("line 1\n") << Change::RewrittenSameSize;
}

// The change is made between two chunks of the read, through the reader's
// chunk callback: no race with the clock.
void TestTextFileReader::reports_a_file_changed_while_read()
{
    QFETCH(QByteArray, content);
    QFETCH(Change, change);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(test_files::put_bytes(path, content));
    int calls = 0;
    bool changed = false;
    TextFileReader::Options options;
    options.after_chunk = [&](qint64) {
        // Only the first chunk triggers the edit. Without this guard the growing cases would
        // append after every chunk.
        if (calls++ > 0)
            return;
        QFile file(path);
        switch (change) {
        case Change::Grows:
            changed = file.open(QIODevice::Append) && file.write("line 2\n") == 7;
            break;
        // The row ends with E6 97, and the A5 added here completes U+65E5. The expected answer is
        // still the change message, neither success nor `NotUtf8`.
        case Change::GrowsToFinishCharacter:
            changed = file.open(QIODevice::Append) && file.write("\xA5\n") == 2;
            break;
        case Change::Shrinks:
            changed = file.resize(7);
            break;
        // Opening with ReadWrite does not truncate, and seven bytes replace seven, so the size
        // gives no hint of the change.
        case Change::RewrittenSameSize:
            // The new time set outright: a rewrite within one tick of the
            // file's creation could keep the old one.
            changed = file.open(QIODevice::ReadWrite) && file.write("LINE 1\n") == 7
                      && file.setFileTime(QDateTime::currentDateTime().addSecs(10),
                                          QFileDevice::FileModificationTime);
            break;
        }
    };

    const TextFileReader::Result result = TextFileReader::read(path, options);

    // Shows that the callback ran and the edit succeeded; otherwise a wrong status below could not
    // be told from a failed setup.
    QVERIFY(changed);
    QCOMPARE(result.status, TextFileReader::Status::Failed);
    QCOMPARE(result.error, QStringLiteral("読み込み中にファイルが変更されました: ") + path);
    QVERIFY(result.utf8.isEmpty());
}

// A file that grows without end while it is read (a log being written) is
// read no further than one byte past the limit.
void TestTextFileReader::stops_at_the_limit_when_the_file_grows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("growing.log"));
    // Starts below the limit of 4096, so the file is not refused for its size before reading
    // begins.
    QVERIFY(test_files::put_bytes(path, QByteArray(4000, 'a')));
    qint64 most_read = 0;
    TextFileReader::Options options;
    options.size_limit = 4096;
    options.after_chunk = [&](qint64 read_so_far) {
        // `most_read` is still zero at the first call alone, so the mebibyte is appended once,
        // after the first chunk.
        if (most_read == 0) {
            QFile file(path);
            if (file.open(QIODevice::Append))
                file.write(QByteArray(1 << 20, 'b'));
        }
        most_read = std::max(most_read, read_so_far);
    };

    const TextFileReader::Result result = TextFileReader::read(path, options);

    QCOMPARE(result.status, TextFileReader::Status::Failed);
    QCOMPARE(result.error, QStringLiteral("読み込み中にファイルが変更されました: ") + path);
    QVERIFY(most_read >= 4000);
    // 4097 is the limit plus one: a single further byte is enough to show that the file goes on.
    QVERIFY2(most_read <= 4097, qPrintable(QString::number(most_read)));
    // Proves that the append took place: 4000 + 1048576 = 1052576 bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(4000 + (1 << 20)));
}

void TestTextFileReader::decode_agrees_with_strict_reference_data()
{
    QTest::addColumn<quint32>("seed");

    QTest::newRow("seed 1") << quint32(1);
    QTest::newRow("seed 20240") << quint32(20240);
    QTest::newRow("seed 777777") << quint32(777777);
}

// The decoder against the reference on every one- and two-byte input, and
// on random and mutated inputs from a fixed seed: byte soup weighted to the
// edges of the table, and valid text with bits flipped, bytes dropped,
// inserted or repeated, or the end cut off.
void TestTextFileReader::decode_agrees_with_strict_reference()
{
    QFETCH(quint32, seed);

    // The C++ standard fixes the output of this generator for a given seed, so a failing row fails
    // again with the same inputs.
    std::mt19937 random(seed);
    // A plain remainder, because the standard distributions may give different numbers in
    // different libraries. `bound` must not be zero.
    auto below = [&random](quint32 bound) { return quint32(random() % bound); };
    static const unsigned char edges[] = {0x00, 0x0A, 0x0D, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                          0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                          0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF};
    // Half of the draws come from the edge bytes and half from all 256 values. The elements are
    // single bytes, so `sizeof edges` is also their number.
    auto any_byte = [&] {
        return char(below(2) ? edges[below(sizeof edges)] : below(256));
    };
    // Code points from every row of the table, its edges most of all.
    static const char32_t anchors[] = {0x0, 0xA, 0xD, 0x7F, 0x80, 0x7FF, 0x800, 0xFFF, 0x1000, 0xCFFF,
                                       0xD000, 0xD7FF, 0xE000, 0xFEFF, 0xFFFD, 0xFFFF, 0x10000,
                                       0x3FFFF, 0x40000, 0xFFFFF, 0x100000, 0x10FFFF,
                                       // the marks the check looks for, and their neighbours
                                       0x2028, 0x2029, 0x202A, 0xFDCF, 0xFDD0, 0xFDD1, 0xFDD2};
    auto any_scalar = [&]() -> char32_t {
        if (below(2))
            return anchors[below(sizeof anchors / sizeof anchors[0])];
        // Draws again when the value falls among the surrogates, which have no UTF-8 form, so the
        // encoder gets none of them.
        for (;;) {
            const char32_t code_point = below(0x110000);
            if (code_point < 0xD800 || code_point > 0xDFFF)
                return code_point;
        }
    };

    int cases = 0;
    int valid = 0;
    // `QTest::qFail` records a failure without leaving the function, and the QFAIL macro would by
    // default place a bare `return` in a lambda that returns bool. The lambda therefore returns
    // false, and its callers must stop on that.
    auto check = [&](const QByteArray &input) {
        ++cases;
        const std::optional<QString> expected = strict_utf8_reference::decode(input);
        const std::optional<QString> actual = TextFileReader::decode(input);
        valid += expected.has_value();
        // Equal means that both refuse, or that both accept with the same text.
        if (expected != actual) {
            QTest::qFail(qPrintable(QStringLiteral("differs on %1: expected %2, got %3")
                                        .arg(hex(input), expected ? hex(expected->toUtf8()) : QStringLiteral("refusal"),
                                             actual ? hex(actual->toUtf8()) : QStringLiteral("refusal"))),
                         __FILE__, __LINE__);
            return false;
        }
        // The read's check, which lets the text through undecoded, must
        // agree, and count its lines and pairs as the decoded text has them.
        Utf8Check check(input, 3);
        // Stays true until a step reports false, which also ends the loop, so no step follows a
        // refusal.
        bool well_formed = true;
        while (!check.done() && well_formed)
            well_formed = check.step();
        // Dereferences `expected`, so it may be called only after the `!expected` test below has
        // ruled out a refusal.
        const auto has = [&expected](auto property) {
            return std::any_of(expected->cbegin(), expected->cend(), property);
        };
        // Counts are compared for valid input alone. Lines are the LFs of the normalised text plus
        // one: `a\r\nb` has two and empty input has one, so the check must take CRLF as a single
        // break although it works on the raw bytes.
        const bool counts_agree =
            !expected
            || (check.line_count() == expected->count(QLatin1Char('\n')) + 1
                && check.has_surrogates() == has([](QChar unit) { return unit.isSurrogate(); })
                && check.has_structure_marks() == has([](QChar unit) {
                       return unit == QChar(0x2029) || unit == QChar(0xFDD0) || unit == QChar(0xFDD1);
                   }));
        if (well_formed != expected.has_value() || !counts_agree) {
            QTest::qFail(qPrintable(QStringLiteral("the check differs on %1").arg(hex(input))), __FILE__, __LINE__);
            return false;
        }
        return true;
    };

    // Covers 256 + 65536 = 65792 inputs, the same ones for every seed.
    for (int first = 0; first < 256; ++first) {
        if (!check(QByteArray(1, char(first))))
            return;
        for (int second = 0; second < 256; ++second) {
            if (!check(QByteArray(1, char(first)) + char(second)))
                return;
        }
    }
    // Each round checks three inputs: up to 11 loose bytes, one to six encoded code points, and
    // that same text after damage.
    for (int round = 0; round < 60000; ++round) {
        QByteArray soup;
        for (quint32 length = below(12); length > 0; --length)
            soup += any_byte();
        if (!check(soup))
            return;

        QByteArray text;
        for (quint32 length = 1 + below(6); length > 0; --length)
            text += strict_utf8_reference::encode(any_scalar());
        if (!check(text))
            return;
        // A removal or a cut can leave the text empty; the loop must then stop, since drawing a
        // position would divide by zero.
        for (quint32 mutations = 1 + below(3); mutations > 0 && !text.isEmpty(); --mutations) {
            const int at = int(below(quint32(text.size())));
            switch (below(5)) {
            case 0:
                // Flips one bit: 0x41 with its top bit flipped becomes C1, a byte that UTF-8 does
                // not allow.
                text[at] = char(text[at] ^ (1 << below(8)));
                break;
            case 1:
                text.remove(at, 1);
                break;
            case 2:
                text.insert(at, any_byte());
                break;
            case 3:
                text.insert(at, text[at]);
                break;
            default:
                text.truncate(at);
                break;
            }
        }
        if (!check(text))
            return;
    }
    // Both answers must be common for the comparison to mean something.
    QVERIFY2(valid > cases / 10 && valid < cases * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(valid).arg(cases)));
}

// A file of several reader and decoder chunks: progress comes after each,
// only forward, up to the whole, and the text is the file's.
void TestTextFileReader::progress_comes_chunk_by_chunk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    // Each line has 15 ASCII bytes, a three-byte character and CRLF, 20 bytes in all, so the file
    // holds 12000000 bytes.
    const QByteArray content = QByteArray("a line of text \xE5\x85\xA8\r\n").repeated(600000);
    QVERIFY(test_files::put_bytes(path, content));
    QVector<double> seen;
    TextFileReader::Options options;
    options.progress = [&](double fraction) {
        seen.append(fraction);
        // Returning true lets the read go on; the cancel test below returns false.
        return true;
    };

    const TextFileReader::Result result = TextFileReader::read(path, options);

    QVERIFY(result.ok());
    QCOMPARE(result.text(), QString::fromUtf8(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The 600000 line breaks give one more line, the empty one after the last break.
    QCOMPARE(result.line_count, 600001);
    // 12 MB: one report per MB read, then one per decoded chunk.
    QVERIFY2(seen.size() >= 12, qPrintable(QString::number(seen.size())));
    // Strictly rising, so a repeated fraction fails as well.
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i] > seen[i - 1]);
    QVERIFY(seen.first() < 0.5);
    QCOMPARE(seen.last(), 1.0);
}

void TestTextFileReader::cancel_stops_the_read_data()
{
    QTest::addColumn<double>("cancel_at");
    QTest::newRow("while reading the bytes") << 0.2;
    QTest::newRow("while decoding") << 0.6;
}

void TestTextFileReader::cancel_stops_the_read()
{
    QFETCH(double, cancel_at);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    // Five bytes repeated 3145728 times make 15 MiB, enough for several reports on either side of
    // both cancel points.
    QVERIFY(test_files::put_bytes(path, QByteArray("text\n").repeated(3 << 20)));
    double last = 0;
    TextFileReader::Options options;
    options.progress = [&](double fraction) {
        last = fraction;
        // Asks to stop at the first report that reaches `cancel_at`, not at an exact fraction,
        // since reports come in steps.
        return fraction < cancel_at;
    };

    const TextFileReader::Result result = TextFileReader::read(path, options);

    QCOMPARE(result.status, TextFileReader::Status::Cancelled);
    QVERIFY(result.utf8.isEmpty());
    // `last` holds the latest report, so a read that carried on to the end after being told to
    // stop would have raised it to 1.0.
    QVERIFY(last >= cancel_at && last < 1.0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestTextFileReader)
#include "tst_text_file_reader.moc"
