/*
 * Runs CommandLine::parse over tables of argument lists and compares the Request it returns field
 * by field, then checks the help and version texts. Accepted lists must give an empty error with
 * the expected action, file and line; refused ones must give Action::Fail, an exact message and no
 * file. A third table passes raw bytes instead of strings and pins how names that do not decode
 * are reported. QtTest fills a test's rows from the slot of the same name ending in _data before
 * it runs the test.
 */
#include <QtTest>

#include "files/command_line.h"

using Action = CommandLine::Action;
// Lets Action be stored in a QVariant, which is how QtTest carries a column's value from the table
// to QFETCH.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {
// Stands for "no line given" in the tables. It must differ from every line number a row expects; 0
// and -3 are real results here, so neither could serve.
constexpr qint64 no_line = -999;
}  // namespace

// The command line as the shell hands it over, without the program name.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void file_names_as_bytes_data();
    void file_names_as_bytes();
    void help_and_version_texts();
};

void TestCommandLine::accepted_data()
{
    // The type streamed into a row must be exactly the column's type, hence qint64(120) below
    // rather than a plain 120.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");  // empty: none
    QTest::addColumn<qint64>("line");   // no_line: none

    const QString f = QStringLiteral("big.py");
    QTest::newRow("nothing: starts as without a command line") << QStringList() << Action::Edit << QString() << no_line;
    QTest::newRow("a file") << QStringList{f} << Action::Edit << f << no_line;
    QTest::newRow("+N before the file") << QStringList{"+120", f} << Action::Edit << f << qint64(120);
    QTest::newRow("+N after the file") << QStringList{f, "+7"} << Action::Edit << f << qint64(7);
    QTest::newRow("--line N") << QStringList{"--line", "33", f} << Action::Edit << f << qint64(33);
    QTest::newRow("--line=N") << QStringList{"--line=4", f} << Action::Edit << f << qint64(4);
    // Digits outside ASCII count by their value: the full-width one and two read as 12.
    QTest::newRow("full-width digits") << QStringList{QStringLiteral("+１２"), f} << Action::Edit << f << qint64(12);
    QTest::newRow("underscore between digits") << QStringList{"+1_0", f} << Action::Edit << f << qint64(10);
    QTest::newRow("zero is kept for the editor to clamp") << QStringList{"+0", f} << Action::Edit << f << qint64(0);
    // The -3 is taken as the value of --line, not as an unknown option, although it starts with a
    // dash.
    QTest::newRow("negative --line N") << QStringList{"--line", "-3", f} << Action::Edit << f << qint64(-3);
    QTest::newRow("the later line wins") << QStringList{"+3", "--line", "9", f} << Action::Edit << f << qint64(9);
    QTest::newRow("-- makes +5 a file name") << QStringList{"--", "+5"} << Action::Edit << "+5" << no_line;
    QTest::newRow("-- makes --help a file name") << QStringList{"--", "--help"} << Action::Edit << "--help" << no_line;
    // The +2 comes before -- and is still a line number; -x comes after it and is a plain name,
    // where alone it would be refused.
    QTest::newRow("+N, then -- and a file named -x") << QStringList{"+2", "--", "-x"} << Action::Edit << "-x" << qint64(2);
    QTest::newRow("Japanese file name") << QStringList{QStringLiteral("メモ.txt")} << Action::Edit << QStringLiteral("メモ.txt") << no_line;
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << QString() << no_line;
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << QString() << no_line;
    QTest::newRow("--help wins over a file") << QStringList{f, "--help"} << Action::Help << QString() << no_line;
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version << QString() << no_line;
}

void TestCommandLine::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(qint64, line);

    const CommandLine::Request request = CommandLine::parse(arguments);
    // Compared first, so that a list refused by mistake fails with the parser's own message in the
    // test output.
    QCOMPARE(request.error, QString());
    QCOMPARE(request.action, action);
    // The table's empty string and no_line are turned back into nullopt, so a parser that returned
    // an empty name instead of none would fail.
    QCOMPARE(request.file, file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    QCOMPARE(request.line, line == no_line ? std::nullopt : std::optional<qint64>(line));
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown long option") << QStringList{"--frobnicate", "a.py"}
                                         << QStringLiteral("不明なオプションです: --frobnicate（「--frobnicate」という名前のファイルは -- の後に書きます）");
    QTest::newRow("unknown short option") << QStringList{"-x"}
                                          << QStringLiteral("不明なオプションです: -x（「-x」という名前のファイルは -- の後に書きます）");
    QTest::newRow("two files") << QStringList{"a.py", "b.py"}
                               << QStringLiteral("開けるファイルは一つだけです（2 個指定されました）: a.py, b.py");
    // After -- the +5 is a name, so it counts as the second file instead of as a line number.
    QTest::newRow("a second file after --") << QStringList{"a.py", "--", "+5"}
                                            << QStringLiteral("開けるファイルは一つだけです（2 個指定されました）: a.py, +5");
    QTest::newRow("+N without a file") << QStringList{"+5"}
                                       << QStringLiteral("行番号を指定するときはファイルも指定してください。");
    QTest::newRow("--line without its number") << QStringList{"a.py", "--line"}
                                               << QStringLiteral("--line の後に行番号がありません。");
    QTest::newRow("+ and letters") << QStringList{"+abc", "a.py"} << QStringLiteral("行番号として読めません: +abc");
    QTest::newRow("+ alone") << QStringList{"+", "a.py"} << QStringLiteral("行番号として読めません: +");
    QTest::newRow("--line with a decimal point") << QStringList{"--line", "1.5", "a.py"}
                                                 << QStringLiteral("行番号として読めません: --line 1.5");
    // An equals sign with nothing after it is a number that cannot be read; --line as the last
    // argument is a missing number and has its own message.
    QTest::newRow("--line= empty") << QStringList{"--line=", "a.py"} << QStringLiteral("行番号として読めません: --line=");
    QTest::newRow("empty file name") << QStringList{""} << QStringLiteral("空のファイル名は開けません。");
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(request.action, Action::Fail);
    QCOMPARE(request.error, message);
    // No file is handed on even where the list names a usable one, as in "+abc a.py".
    QCOMPARE(request.file, std::nullopt);
}

// The program's arguments as the system hands them over. A name that is not
// in the system's encoding (UTF-8 here, as Qt reads any locale without one)
// reads with U+FFFD in place of the bad bytes, a name no file has.
void TestCommandLine::file_names_as_bytes_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<bool>("unreadable");

    QTest::newRow("UTF-8 name") << QList<QByteArray>{"\xE3\x83\xA1\xE3\x83\xA2.txt"} << QStringLiteral("メモ.txt")
                                << no_line << false;
    // E9 opens a three-byte sequence in UTF-8, but a full stop follows, so that one byte becomes
    // one U+FFFD and ".txt" survives.
    QTest::newRow("Latin-1 byte in the name") << QList<QByteArray>{"caf\xE9.txt"} << QStringLiteral("caf\uFFFD.txt")
                                              << no_line << true;
    // The four bytes are all UTF-8 continuation bytes with no lead byte before them, so each gives
    // its own U+FFFD.
    QTest::newRow("Shift_JIS name after +N") << QList<QByteArray>{"+3", "\x83\x81\x83\x82.txt"}
                                             << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD.txt") << qint64(3) << true;
    QTest::newRow("after --") << QList<QByteArray>{"--", "-\xFF"} << QStringLiteral("-\uFFFD") << no_line << true;
    // Decodes to the same string as the Latin-1 row, yet is readable: the flag must come from the
    // bytes, not from finding U+FFFD in the result.
    QTest::newRow("U+FFFD written in UTF-8 is a real name")
        << QList<QByteArray>{"caf\xEF\xBF\xBD.txt"} << QStringLiteral("caf\uFFFD.txt") << no_line << false;
}

void TestCommandLine::file_names_as_bytes()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, file);
    QFETCH(qint64, line);
    QFETCH(bool, unreadable);

    const CommandLine::Request request = CommandLine::parse(arguments);
    // An undecodable name is not refused by the parser; the request stays an Edit and carries the
    // flag for its caller.
    QCOMPARE(request.action, Action::Edit);
    QCOMPARE(request.file, std::optional<QString>(file));
    QCOMPARE(request.line.value_or(no_line), line);
    QCOMPARE(request.file_name_unreadable, unreadable);
}

void TestCommandLine::help_and_version_texts()
{
    const QString help = CommandLine::help_text();
    // The two spaces after the last -- make it match the entry for the bare separator; "--" alone
    // would already be found inside "--help".
    for (const char *option : {"+N, --line N", "-h, --help", "--version", "--  "})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY(help.endsWith(u'\n'));
    // Compared whole, line feed included, so a new version number has to be entered here too.
    QCOMPARE(CommandLine::version_text(), QStringLiteral("hekiken (碧硯綴帖) 2.17\n"));
}

// Parsing needs no windows, so the test runs on a QCoreApplication and no display is required.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
