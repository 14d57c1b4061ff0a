#pragma once

#include <QString>
#include <QVector>

// The three user colour tables a page of the colour settings can edit.
enum class ColourTableKind { Syntax, TextMode, Zenkaku };

// One page of the colour settings: its tab title and the inner table (one
// table, one theme mode) it edits.
struct ColourPageDefinition
{
    QString title;
    ColourTableKind table;
    QString theme;  // "dark", "light"

    // The six pages in tab order: token, text-class and full-width colours,
    // each dark then light.
    static const QVector<ColourPageDefinition> &all();

    // The group of the colour labels that names the rows of the page titled
    // `title`: "syntax" for a title with "プログラム言語", else "text" for one
    // with "テキスト", else "zenkaku".
    static QString label_group(const QString &title);
};
