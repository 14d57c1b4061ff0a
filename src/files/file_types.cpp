/*
 * Answers questions about file types from the rows of language_modes, keeping no table of its own.
 * Extensions travel as extension_of gives them, dot included and lower-cased, and the two mode
 * lookups expect that form. In the other direction, file_extension turns a mode name into its row,
 * and save_as_request builds its default name and first filter from that row.
 */
#include "files/file_types.h"

#include "highlight/language_modes.h"

#include <QFileInfo>
#include <algorithm>

namespace {

using FileFilter = Dialogs::FileFilter;

const QString all_files_description = QStringLiteral("All files");
// "*.*" would hide files without a dot on Linux.
const QString all_files_pattern = QStringLiteral("*");

}  // namespace

QString FileTypes::extension_of(const QString &path)
{
    // The folder is dropped first, or the dot in "/a.d/readme" would count as the start of an
    // extension.
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    // A name like ".py" or "..py" is all prefix and has no extension.
    const bool only_dots_before = std::all_of(name.cbegin(), name.cbegin() + dot,
                                              [](QChar c) { return c == QLatin1Char('.'); });
    // For ".py" the dot is at 0, so the range is empty and all_of is true; "a.tar.gz" passes and
    // yields ".gz".
    if (only_dots_before)
        return QString();
    return name.mid(dot).toLower();
}

std::optional<QString> FileTypes::mode_for_open(const QString &extension)
{
    if (const LanguageMode *mode = language_modes::for_open_extension(extension))
        return mode->name;
    return std::nullopt;
}

std::optional<QString> FileTypes::mode_for_save_as(const QString &extension)
{
    // Each mode's own default extension, nothing else.
    if (const LanguageMode *mode = language_modes::for_save_extension(extension))
        return mode->name;
    return std::nullopt;
}

QList<QPair<QString, FileTypes::FileExtension>> FileTypes::file_extensions()
{
    QList<QPair<QString, FileExtension>> rows;
    for (const LanguageMode &mode : language_modes::all())
        rows.append({mode.name, {mode.save_extension, mode.save_description}});
    return rows;
}

FileTypes::FileExtension FileTypes::file_extension(const QString &language_mode)
{
    const LanguageMode *mode = language_modes::find(language_mode);
    // An unknown mode name lands on the text row, so `mode` is never null below.
    if (!mode)
        mode = &language_modes::text_mode();
    return {mode->save_extension, mode->save_description};
}

QList<Dialogs::FileFilter> FileTypes::open_filters()
{
    // Created without patterns so that it stays first; the loop fills it as it adds a filter for
    // each mode.
    QList<FileFilter> filters{{QStringLiteral("対応ファイル"), {}}};
    for (const LanguageMode &mode : language_modes::all()) {
        const QString pattern = QLatin1Char('*') + mode.save_extension;
        // Fetched anew each round, since the append below may move the list's storage.
        filters.first().patterns << pattern;
        filters.append({mode.filter_name, {pattern}});
    }
    filters.append({all_files_description, {all_files_pattern}});
    return filters;
}

Dialogs::SaveRequest FileTypes::save_as_request(const QString &language_mode,
                                                const std::optional<QString> &filename)
{
    const FileExtension type = file_extension(language_mode);
    Dialogs::SaveRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.default_extension = type.extension;
    // An existing name keeps its own extension even when the mode's differs; only an untitled
    // document takes the mode's.
    request.initial_name = filename ? QFileInfo(*filename).fileName()
                                    : QStringLiteral("untitled") + type.extension;
    request.filters = {
        {type.description, {QLatin1Char('*') + type.extension}},
        {all_files_description, {all_files_pattern}},
    };
    return request;
}
