#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// One language mode of the editor: everything the editor knows of it, in
// one row. Adding a language is one row here plus its golden lexer input.
struct LanguageMode
{
    QString name;               // "python": the menu label and the mode's name
    QString definition;         // the lexer library's definition; empty for the text mode
    QString save_extension;     // ".py": proposed by save-as, and its filter
    QString save_description;   // "Python files": the save-as filter's description
    QStringList open_extensions;  // extensions that select the mode when a file is opened
    QString filter_name;        // "Python": the open dialog's filter row
    QString comment_token;      // "#"; "<!-- -->" for a block comment

    bool has_lexer() const { return !definition.isEmpty(); }
};

namespace language_modes {

// Every mode, in the order of the language menu; the text mode last.
const QVector<LanguageMode> &all();

// The row of a mode, or nullptr.
const LanguageMode *find(const QString &name);

// The mode whose open extensions hold `extension` (".py", lower case).
const LanguageMode *for_open_extension(const QString &extension);
// The mode whose save extension is `extension`.
const LanguageMode *for_save_extension(const QString &extension);

// Each mode's comment token, by mode name.
QHash<QString, QString> comment_tokens();

// The mode without a lexer, which also stands in for any unknown name.
const LanguageMode &text_mode();

}  // namespace language_modes
