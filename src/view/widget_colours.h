#pragma once

class LineNumberGutter;
class StatusBar;
class TextArea;
struct ThemeColours;

// Gives the main window's coloured widgets a theme's colours: the text area
// (background, the padding beside it, foreground, selection, cursor), the
// gutter and the status bar. Nothing else changes with the theme.
namespace widget_colours {

void apply(const ThemeColours &colours, TextArea &text, LineNumberGutter &gutter, StatusBar &status_bar);

}  // namespace widget_colours
