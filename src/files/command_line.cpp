/*
 * Turns the program's arguments into a Request in one pass from left to right, and supplies the
 * texts and the path resolution that go with it. The overload for bytes decodes the arguments,
 * leaves the parsing to the overload for strings, then checks the chosen file name against its
 * original bytes. Help, version and errors in a single argument return from inside the pass, so
 * the first of them wins; checks that need the whole list come after it.
 */
#include "files/command_line.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <cstdlib>

#include "text/whole_number.h"

namespace {

CommandLine::Request failure(const QString &message)
{
    CommandLine::Request request;
    request.action = CommandLine::Action::Fail;
    request.error = message;
    return request;
}

CommandLine::Request action_only(CommandLine::Action action)
{
    CommandLine::Request request;
    request.action = action;
    return request;
}

}  // namespace

CommandLine::Request CommandLine::parse(const QStringList &arguments)
{
    const QString line_option = QStringLiteral("--line");
    Request request;
    QStringList files;
    bool options_ended = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Tested before options_ended, so an empty name is refused after "--" too.
        if (argument.isEmpty())
            return failure(QStringLiteral("空のファイル名は開けません。"));
        // A lone "-" counts as an option here and ends as an unknown one.
        if (options_ended || !(argument.startsWith(u'-') || argument.startsWith(u'+'))) {
            files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            options_ended = true;
            continue;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return action_only(Action::Help);
        if (argument == QLatin1String("--version"))
            return action_only(Action::Version);

        // The line number: +N, --line N or --line=N.
        QString number;
        // What an error quotes: the argument itself, or both arguments for "--line x".
        QString written = argument;
        if (argument.startsWith(u'+')) {
            number = argument.mid(1);
        } else if (argument == line_option) {
            if (i + 1 == arguments.size())
                return failure(QStringLiteral("--line の後に行番号がありません。"));
            // The next argument is taken whatever it looks like, so the "--" in "--line --" is
            // read as the number and does not end the options.
            number = arguments.at(++i);
            written = argument + u' ' + number;
        } else if (argument.startsWith(line_option + u'=')) {
            number = argument.mid(line_option.size() + 1);
        } else {
            return failure(QStringLiteral("不明なオプションです: %1（「%1」という名前のファイルは -- の後に書きます）")
                               .arg(argument));
        }
        const std::optional<qint64> line = whole_number::read_signed(number);
        if (!line)
            return failure(QStringLiteral("行番号として読めません: %1").arg(written));
        request.line = line;
    }
    // The count is filled in before the names, so a "%1" inside a file name stays as it is.
    if (files.size() > 1)
        return failure(QStringLiteral("開けるファイルは一つだけです（%1 個指定されました）: %2")
                           .arg(files.size())
                           .arg(files.join(QStringLiteral(", "))));
    if (files.isEmpty() && request.line)
        return failure(QStringLiteral("行番号を指定するときはファイルも指定してください。"));
    if (!files.isEmpty())
        request.file = files.first();
    return request;
}

CommandLine::Request CommandLine::parse(const QList<QByteArray> &arguments)
{
    QStringList decoded;
    for (const QByteArray &argument : arguments)
        decoded << QFile::decodeName(argument);
    // `decoded` has one entry per argument in the same order, so index i means the same argument
    // in both lists below.
    Request request = parse(decoded);
    if (request.file) {
        for (int i = 0; i < arguments.size(); ++i) {
            // Encoding the decoded name again gives the original bytes only if decoding lost
            // nothing.
            if (decoded.at(i) == *request.file && QFile::encodeName(decoded.at(i)) != arguments.at(i))
                request.file_name_unreadable = true;
        }
    }
    return request;
}

QString CommandLine::absolute_path(const QString &file)
{
    // Not QFileInfo::absoluteFilePath: it removes "folder/.." from the text
    // before any link is followed.
    const QString absolute = QDir::isAbsolutePath(file) ? file : QDir::currentPath() + u'/' + file;
    const int slash = absolute.lastIndexOf(u'/');
    // For "/a.txt" the slash is at 0 and left(0) would be empty, hence the explicit root.
    const QString folder = slash == 0 ? QStringLiteral("/") : absolute.left(slash);
    char resolved[PATH_MAX];
    // Only the folder has to exist, so a file yet to be created gets a path too.
    if (!::realpath(QFile::encodeName(folder).constData(), resolved))
        return absolute;  // no such folder: the open or save says so
    const QString resolved_folder = QFile::decodeName(resolved);
    // The root already ends in a slash; adding another would give "//a.txt".
    return (resolved_folder.endsWith(u'/') ? resolved_folder : resolved_folder + u'/') + absolute.mid(slash + 1);
}

QString CommandLine::help_text()
{
    return QStringLiteral(
        "使い方: hekiken [オプション] [ファイル]\n"
        "\n"
        "碧硯綴帖: プログラムのソースとテキストのためのエディタ。\n"
        "ファイルを指定すると起動時にそれを開きます。存在しないファイルは空の文書として\n"
        "その名前で始まり、最初の保存で作られます。\n"
        "\n"
        "オプション:\n"
        "  +N, --line N   N 行目の先頭にカーソルを置く（最終行より後なら最終行の末尾）\n"
        "  -h, --help     この説明を表示して終了する\n"
        "  --version      版を表示して終了する\n"
        "  --             以後の引数をすべてファイル名とする（例: hekiken -- +5）\n");
}

QString CommandLine::version_text()
{
    return QStringLiteral("hekiken (碧硯綴帖) %1\n").arg(QStringLiteral(HEKIKEN_VERSION));
}

QString CommandLine::help_hint()
{
    return QStringLiteral("使い方は hekiken --help で表示します。\n");
}
