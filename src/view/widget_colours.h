#pragma once

class LineNumberGutter;
class StatusBar;
class TextArea;
struct ThemeColours;

// Gives the main window's coloured widgets a theme's colours: the text area
// (background, the padding beside it, foreground, selection, cursor), the
// gutter and the status bar. Nothing else changes with the theme: the text
// area's scrollbars and its corner widget keep the application's colours.
namespace widget_colours {

void apply(const ThemeColours &colours, TextArea &text, LineNumberGutter &gutter, StatusBar &status_bar);

// Gives the text area's scrollbars and corner widget the application's
// colours as they are now, every one set, so that none follows the text
// area's theme; again whenever the application's palette changes.
void keep_application_look(TextArea &text);

}  // namespace widget_colours
