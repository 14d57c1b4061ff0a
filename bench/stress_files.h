#pragma once

#include <QString>
#include <QTemporaryDir>

// The benchmark's made-up files for the inputs that once broke the editor,
// written at start in a temporary directory.
class StressFiles
{
public:
    // Writes the files; false (with a message on stderr) on failure.
    bool build();

    // One line of about 10 MB of minified JavaScript, no line feed.
    const QString &minified() const { return _minified; }
    // 1,000,000 lines of "(" (Python), each nesting one level deeper.
    const QString &nested_parens() const { return _nested_parens; }
    // 300 lines of 19,500 characters of JavaScript, each lexed for
    // milliseconds.
    const QString &long_lines() const { return _long_lines; }
    // 1,000,000 empty lines.
    const QString &empty_lines() const { return _empty_lines; }

private:
    bool write(const QString &name, const QByteArray &content, QString *path);

    QTemporaryDir _dir;
    QString _minified;
    QString _nested_parens;
    QString _long_lines;
    QString _empty_lines;
};
