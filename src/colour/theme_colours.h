#pragma once

#include "colour/tag_style.h"

#include <QColor>
#include <QString>

// The colours a theme fixes and the user cannot change: the widgets of the
// main window and the styles of the search tags and the white-space marks.
struct ThemeColours
{
    QColor text_background;
    QColor text_foreground;  // characters on which no tag sets a foreground
    QColor cursor;
    QColor selection_background;
    QColor selection_foreground;
    QColor gutter_background;
    QColor gutter_foreground;
    QColor status_background;
    QColor status_foreground;

    TagStyle highlight;           // every search match
    TagStyle search_current;      // the current search match
    TagStyle whitespace_half;     // U+0020
    TagStyle whitespace_tab;      // U+0009
    TagStyle whitespace_zenkaku;  // U+3000

    // The selection as the lowest-ranked style of the tag table.
    TagStyle selection_style() const { return {selection_foreground, selection_background}; }

    // The colours of "light"; every other theme mode gets those of "dark".
    static ThemeColours for_theme(const QString &theme_mode);
};
