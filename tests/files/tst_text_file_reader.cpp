#include <QtTest>

#include <cerrno>

#include "files/system_error.h"
#include "files/text_file_reader.h"
#include "support/unprivileged_scope.h"
#include "support/utf16_literal.h"

Q_DECLARE_METATYPE(TextFileReader::Status)

namespace {

QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

}  // namespace

class TestTextFileReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_fixture_data();
    void reads_fixture();
    void fails_with_system_reason_data();
    void fails_with_system_reason();

private:
    QTemporaryDir _dir;
};

void TestTextFileReader::reads_fixture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TextFileReader::Status>("status");
    QTest::addColumn<QString>("text");

    const auto ok = TextFileReader::Status::Ok;
    const auto bad = TextFileReader::Status::NotUtf8;
    auto valid = [&](const char *name, const QByteArray &content, const QString &text) {
        QTest::newRow(name) << content << ok << text;
    };
    auto invalid = [&](const char *name, const QByteArray &content) {
        QTest::newRow(name) << content << bad << QString();
    };

    valid("empty", QByteArray(), QString());
    valid("ascii with final line break", "a = 1\nb = 2\n", utf16(u"a = 1\nb = 2\n"));
    valid("no final line break", "a\nb", utf16(u"a\nb"));
    valid("only line breaks", "\n\n", utf16(u"\n\n"));
    valid("japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", utf16(u"日本語\n"));
    valid("bom kept as U+FEFF", "\xEF\xBB\xBFx\n", utf16(u"\uFEFFx\n"));
    valid("bom alone", "\xEF\xBB\xBF", utf16(u"\uFEFF"));
    valid("bom inside the text", "a\xEF\xBB\xBF", utf16(u"a\uFEFF"));
    valid("crlf", "a\r\nb\r\n", utf16(u"a\nb\n"));
    valid("lone cr", "a\rb\r", utf16(u"a\nb\n"));
    valid("cr cr lf", "a\r\r\nb", utf16(u"a\n\nb"));
    valid("lf cr", "a\n\rb", utf16(u"a\n\nb"));
    valid("mixed line ends", "1\r\n2\n3\r4\r\n\r\n5", utf16(u"1\n2\n3\n4\n\n5"));
    valid("crlf after japanese", "\xE3\x81\x82\r\n", utf16(u"あ\n"));
    valid("nul bytes", bytes("a\0b\0", 4), utf16(u"a\0b\0"));
    valid("control characters", "\x01\x07\x1B[0m\x7F\t\f\v", utf16(u"\x01\x07\x1B[0m\x7F\t\f\v"));
    valid("smallest two-byte U+0080", "\xC2\x80", utf16(u"\u0080"));
    valid("largest two-byte U+07FF", "\xDF\xBF", utf16(u"\u07FF"));
    valid("smallest three-byte U+0800", "\xE0\xA0\x80", utf16(u"\u0800"));
    valid("below surrogates U+D7FF", "\xED\x9F\xBF", utf16(u"\uD7FF"));
    valid("above surrogates U+E000", "\xEE\x80\x80", utf16(u"\uE000"));
    valid("replacement character itself", "\xEF\xBF\xBD", utf16(u"\uFFFD"));
    valid("noncharacter U+FFFF", "\xEF\xBF\xBF", utf16(u"\uFFFF"));
    valid("smallest four-byte U+10000", "\xF0\x90\x80\x80", utf16(u"\U00010000"));
    valid("emoji", "a\xF0\x9F\x98\x80z", utf16(u"a\U0001F600z"));
    valid("largest code point U+10FFFF", "\xF4\x8F\xBF\xBF", utf16(u"\U0010FFFF"));

    invalid("overlong two-byte C0 AF", "a\xC0\xAF");
    invalid("overlong two-byte C1 BF", "\xC1\xBF");
    invalid("overlong nul C0 80", "\xC0\x80");
    invalid("overlong three-byte E0 80 AF", "\xE0\x80\xAF");
    invalid("overlong three-byte E0 9F BF", "\xE0\x9F\xBF");
    invalid("overlong four-byte F0 80 80 AF", "\xF0\x80\x80\xAF");
    invalid("overlong four-byte F0 8F BF BF", "\xF0\x8F\xBF\xBF");
    invalid("high surrogate U+D800", "\xED\xA0\x80");
    invalid("low surrogate U+DFFF", "x\xED\xBF\xBFx");
    invalid("surrogate pair encoded as two", "\xED\xA0\xBD\xED\xB8\x80");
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
    invalid("truncated three-byte before ascii", "\xE3\x81" "a");
    invalid("truncated before line break", "\xE3\n");
    invalid("stray continuation 80", "\x80");
    invalid("stray continuation BF in ascii", "a\xBF" "b");
    invalid("extra continuation after a sequence", "\xC3\xA9\xA9");
    invalid("latin-1 e acute", "caf\xE9\n");
    invalid("one bad byte after much good text",
            QByteArray(100000, 'a') + "\r\n\xE6\x97\xA5" + QByteArray(1, '\xFF'));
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
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();

    const TextFileReader::Result result = TextFileReader::read(path);
    QCOMPARE(result.status, status);
    QCOMPARE(result.text, text);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(TextFileReader::decode(content).has_value(), status == TextFileReader::Status::Ok);
}

void TestTextFileReader::fails_with_system_reason_data()
{
    QTest::addColumn<QString>("name");  // under the temporary directory
    QTest::addColumn<int>("error_number");
    QTest::addColumn<bool>("needs_permission_checks");

    QTest::newRow("missing file") << QStringLiteral("missing.py") << ENOENT << false;
    QTest::newRow("missing directory") << QStringLiteral("nowhere/a.py") << ENOENT << false;
    QTest::newRow("a directory") << QStringLiteral("folder") << EISDIR << false;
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
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("secret.txt")), QFile::WriteOwner));

    const QString path = dir.filePath(name);
    TextFileReader::Result result;
    {
        UnprivilegedScope unprivileged;
        if (needs_permission_checks && !unprivileged.effective())
            QSKIP("running as root without a way to drop file-system privileges");
        result = TextFileReader::read(path);
    }
    QCOMPARE(result.status, TextFileReader::Status::Failed);
    QVERIFY(result.text.isEmpty());
    QCOMPARE(result.error, system_error::describe(system_error::reason(error_number), path));
    QVERIFY(result.error.contains(path));
    QVERIFY(!system_error::reason(error_number).isEmpty());
}

QTEST_GUILESS_MAIN(TestTextFileReader)
#include "tst_text_file_reader.moc"
