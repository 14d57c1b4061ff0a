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

private:
    bool write(const QString &name, const QByteArray &content, QString *path);

    QTemporaryDir _dir;
    QString _minified;
    QString _nested_parens;
};
