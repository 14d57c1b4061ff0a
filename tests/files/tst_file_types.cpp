#include <QtTest>

#include "support/file_helpers.h"
#include "files/file_types.h"

namespace {

using test_files::filter_text;

// An absent mode becomes a visible word, so a row can hold it as a plain string and a failed
// comparison prints it.
QString mode_or_none(const std::optional<QString> &mode)
{
    return mode.value_or(QStringLiteral("<none>"));
}

}  // namespace

class TestFileTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void extension_and_modes_data();
    void extension_and_modes();
    void file_extensions_data();
    void file_extensions();
    void open_filters();
};

void TestFileTypes::extension_and_modes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("open_mode");
    QTest::addColumn<QString>("save_as_mode");

    // Strings are read as UTF-8 for the sake of the row with the Japanese file name.
    auto row = [](const char *name, const char *path, const char *extension, const char *open_mode,
                  const char *save_as_mode) {
        QTest::newRow(name) << QString::fromUtf8(path) << QString::fromUtf8(extension)
                            << QString::fromUtf8(open_mode) << QString::fromUtf8(save_as_mode);
    };
    row("x.py", "/tmp/x.py", ".py", "python", "python");
    row("upper case A.PY", "/tmp/A.PY", ".py", "python", "python");
    row("x.js", "x.js", ".js", "javascript", "javascript");
    row("x.html", "x.html", ".html", "html", "html");
    // Saving under .htm finds no mode although opening does: the save table knows just the one
    // extension that file_extension() gives for a mode.
    row("x.htm opens as html only", "x.htm", ".htm", "html", "<none>");
    row("x.c", "x.c", ".c", "c", "c");
    row("x.h opens as c only", "/src/x.h", ".h", "c", "<none>");
    row("x.cpp", "x.cpp", ".cpp", "cpp", "cpp");
    row("x.cc opens as cpp only", "x.cc", ".cc", "cpp", "<none>");
    row("x.hpp opens as cpp only", "x.hpp", ".hpp", "cpp", "<none>");
    row("x.txt", "x.txt", ".txt", "text", "text");
    row("upper case x.TXT", "/home/u/x.TXT", ".txt", "text", "text");
    row("x.md has no row", "x.md", ".md", "<none>", "<none>");
    // A dot that starts the name, or follows nothing but dots, does not begin an extension; in
    // ".config.py" the second dot does.
    row("dot file .py", "/tmp/.py", "", "<none>", "<none>");
    row("two dots ..py", "..py", "", "<none>", "<none>");
    row("hidden file with extension", "/tmp/.config.py", ".py", "python", "python");
    row("no dot", "/usr/bin/Makefile", "", "<none>", "<none>");
    row("dot in folder only", "/tmp/my.dir/README", "", "<none>", "<none>");
    row("last dot counts", "archive.tar.PY", ".py", "python", "python");
    // The extension is the dot itself, not an empty string, and no mode matches it.
    row("trailing dot", "x.", ".", "<none>", "<none>");
    row("windows style path", "C:/work/a.py", ".py", "python", "python");
    row("japanese name", "/tmp/メモ.Txt", ".txt", "text", "text");
}

void TestFileTypes::extension_and_modes()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, open_mode);
    QFETCH(QString, save_as_mode);

    QCOMPARE(FileTypes::extension_of(path), extension);
    // Looked up by the row's extension, not by the result above, so each function is judged alone.
    QCOMPARE(mode_or_none(FileTypes::mode_for_open(extension)), open_mode);
    QCOMPARE(mode_or_none(FileTypes::mode_for_save_as(extension)), save_as_mode);
}

void TestFileTypes::file_extensions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("description");

    QTest::newRow("python") << "python" << ".py" << "Python files";
    QTest::newRow("javascript") << "javascript" << ".js" << "JavaScript files";
    QTest::newRow("html") << "html" << ".html" << "HTML files";
    QTest::newRow("c") << "c" << ".c" << "C files";
    QTest::newRow("cpp") << "cpp" << ".cpp" << "C++ files";
    QTest::newRow("text") << "text" << ".txt" << "Text files";
}

void TestFileTypes::file_extensions()
{
    QFETCH(QString, mode);
    QFETCH(QString, extension);
    QFETCH(QString, description);

    const FileTypes::FileExtension row = FileTypes::file_extension(mode);
    QCOMPARE(row.extension, extension);
    QCOMPARE(row.description, description);
    // A document saved under its own mode's extension keeps that mode.
    QCOMPARE(mode_or_none(FileTypes::mode_for_save_as(extension)), mode);
    QCOMPARE(mode_or_none(FileTypes::mode_for_open(extension)), mode);
    // One for each row of the data function; a new mode needs a row there and a new number here.
    QCOMPARE(FileTypes::file_extensions().size(), 6);
}

void TestFileTypes::open_filters()
{
    // The extensions that merely open, .htm, .h, .cc and .hpp, are absent from the filters; such
    // files show under "All files".
    QCOMPARE(filter_text(FileTypes::open_filters()),
             QStringLiteral("対応ファイル|*.py *.js *.html *.c *.cpp *.txt ;; Python|*.py ;; JavaScript|*.js ;; "
                            "HTML|*.html ;; C|*.c ;; C++|*.cpp ;; テキスト|*.txt ;; All files|*"));
}

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_file_types.moc"
