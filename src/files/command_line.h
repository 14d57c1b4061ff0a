#pragma once

#include <QString>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The editor's command line: at most one file to open at start-up and the
// line to put the cursor on, or a request for help or the version. Read
// before any window exists, so that --help and --version need no display.
class CommandLine
{
public:
    enum class Action { Edit, Help, Version, Fail };

    struct Request
    {
        Action action = Action::Edit;
        std::optional<QString> file;
        // As the user wrote it; the editor clamps it to the document.
        std::optional<qint64> line;
        // When Fail: one line that says what is wrong.
        QString error;
        // The file's name as given is not in the system's encoding: Qt reads
        // it with U+FFFD in place of the bytes it cannot decode, a name no
        // file has, so the file cannot be opened by it.
        bool file_name_unreadable = false;
    };

    // `arguments` without the program's own name. Options: +N, --line N,
    // --line=N, -h, --help, --version; "--" makes every later argument a
    // file name.
    static Request parse(const QStringList &arguments);
    // The same from the program's arguments as bytes, in the system's
    // encoding.
    static Request parse(const QList<QByteArray> &arguments);

    // The absolute path of a file named on the command line, as the system
    // resolves it: the folder through its links ("link/.." is the parent of
    // the link's target, not this folder), the file itself as named, so that
    // a link to a file is saved through, not replaced.
    static QString absolute_path(const QString &file);

    static QString help_text();
    static QString version_text();
    // The line that follows an error, pointing at --help.
    static QString help_hint();
};
