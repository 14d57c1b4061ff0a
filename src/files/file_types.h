#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "text/dialogs.h"

// The file types the editor knows: the extension of a path, the language
// mode an extension selects when a file is opened (ten extensions) and when a
// document is saved under a new name (six), the default extension and
// description of each mode, and the filters of the file dialogs.
class FileTypes
{
public:
    struct FileExtension
    {
        QString extension;    // with its dot: ".py"
        QString description;  // "Python files"
    };

    // From the last dot of the file name to its end, lower-cased; empty when
    // the name has no dot or only dots stand before its last one (".py").
    static QString extension_of(const QString &path);

    // The mode for an extension (as extension_of gives it), nullopt without a row.
    static std::optional<QString> mode_for_open(const QString &extension);
    static std::optional<QString> mode_for_save_as(const QString &extension);

    // The default extension and description of a language mode; modes
    // outside the table get the text row.
    static FileExtension file_extension(const QString &language_mode);
    // All six rows, in the order python, javascript, html, c, cpp, text.
    static QList<QPair<QString, FileExtension>> file_extensions();

    // The eight filters of the open dialog, the supported files first.
    static QList<Dialogs::FileFilter> open_filters();

    // The save-as dialog for a document in `language_mode` whose file is
    // `filename` (nullopt when untitled): title, default extension, the
    // initial name and the mode's filter followed by all files.
    static Dialogs::SaveRequest save_as_request(const QString &language_mode,
                                                const std::optional<QString> &filename);
};
