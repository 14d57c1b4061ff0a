#include "files/file_types.h"

#include <QFileInfo>
#include <algorithm>

namespace {

using FileFilter = Dialogs::FileFilter;

const QString all_files_description = QStringLiteral("All files");
// "*.*" would hide files without a dot on Linux.
const QString all_files_pattern = QStringLiteral("*");

std::optional<QString> lookup(const QList<QPair<QString, QString>> &table, const QString &extension)
{
    for (const auto &row : table) {
        if (row.first == extension)
            return row.second;
    }
    return std::nullopt;
}

}  // namespace

QString FileTypes::extension_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    // A name like ".py" or "..py" is all prefix and has no extension.
    const bool only_dots_before = std::all_of(name.cbegin(), name.cbegin() + dot,
                                              [](QChar c) { return c == QLatin1Char('.'); });
    if (only_dots_before)
        return QString();
    return name.mid(dot).toLower();
}

std::optional<QString> FileTypes::mode_for_open(const QString &extension)
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral(".py"), QStringLiteral("python")},
        {QStringLiteral(".js"), QStringLiteral("javascript")},
        {QStringLiteral(".html"), QStringLiteral("html")},
        {QStringLiteral(".htm"), QStringLiteral("html")},
        {QStringLiteral(".c"), QStringLiteral("c")},
        {QStringLiteral(".h"), QStringLiteral("c")},
        {QStringLiteral(".cpp"), QStringLiteral("cpp")},
        {QStringLiteral(".cc"), QStringLiteral("cpp")},
        {QStringLiteral(".hpp"), QStringLiteral("cpp")},
        {QStringLiteral(".txt"), QStringLiteral("text")},
    };
    return lookup(table, extension);
}

std::optional<QString> FileTypes::mode_for_save_as(const QString &extension)
{
    // Each mode's own default extension, nothing else.
    for (const auto &row : file_extensions()) {
        if (row.second.extension == extension)
            return row.first;
    }
    return std::nullopt;
}

QList<QPair<QString, FileTypes::FileExtension>> FileTypes::file_extensions()
{
    return {
        {QStringLiteral("python"), {QStringLiteral(".py"), QStringLiteral("Python files")}},
        {QStringLiteral("javascript"), {QStringLiteral(".js"), QStringLiteral("JavaScript files")}},
        {QStringLiteral("html"), {QStringLiteral(".html"), QStringLiteral("HTML files")}},
        {QStringLiteral("c"), {QStringLiteral(".c"), QStringLiteral("C files")}},
        {QStringLiteral("cpp"), {QStringLiteral(".cpp"), QStringLiteral("C++ files")}},
        {QStringLiteral("text"), {QStringLiteral(".txt"), QStringLiteral("Text files")}},
    };
}

FileTypes::FileExtension FileTypes::file_extension(const QString &language_mode)
{
    const auto rows = file_extensions();
    for (const auto &row : rows) {
        if (row.first == language_mode)
            return row.second;
    }
    return rows.last().second;
}

QList<Dialogs::FileFilter> FileTypes::open_filters()
{
    QStringList supported;
    for (const auto &row : file_extensions())
        supported << QLatin1Char('*') + row.second.extension;
    return {
        {QStringLiteral("対応ファイル"), supported},
        {QStringLiteral("Python"), {QStringLiteral("*.py")}},
        {QStringLiteral("JavaScript"), {QStringLiteral("*.js")}},
        {QStringLiteral("HTML"), {QStringLiteral("*.html")}},
        {QStringLiteral("C"), {QStringLiteral("*.c")}},
        {QStringLiteral("C++"), {QStringLiteral("*.cpp")}},
        {QStringLiteral("テキスト"), {QStringLiteral("*.txt")}},
        {all_files_description, {all_files_pattern}},
    };
}

Dialogs::SaveRequest FileTypes::save_as_request(const QString &language_mode,
                                                const std::optional<QString> &filename)
{
    const FileExtension type = file_extension(language_mode);
    Dialogs::SaveRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.default_extension = type.extension;
    request.initial_name = filename ? QFileInfo(*filename).fileName()
                                    : QStringLiteral("untitled") + type.extension;
    request.filters = {
        {type.description, {QLatin1Char('*') + type.extension}},
        {all_files_description, {all_files_pattern}},
    };
    return request;
}
