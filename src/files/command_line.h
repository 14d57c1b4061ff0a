#pragma once

#include <QString>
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
    };

    // `arguments` without the program's own name. Options: +N, --line N,
    // --line=N, -h, --help, --version; "--" makes every later argument a
    // file name.
    static Request parse(const QStringList &arguments);

    static QString help_text();
    static QString version_text();
    // The line that follows an error, pointing at --help.
    static QString help_hint();
};
