/*
 * Builds the complete set of fixed colours for one theme. for_theme picks a builder by name, and
 * the builder fills a new struct from hex literals, so the caller gets a value of its own.
 */
#include "colour/theme_colours.h"

namespace {

QColor hex(const char *value)
{
    return QColor(QLatin1String(value));
}

// The background comes first here but second in TagStyle, so the two are swapped on return:
// style("#806000", "#FFFFFF") means white on #806000.
TagStyle style(const char *background, const char *foreground)
{
    return {hex(foreground), hex(background)};
}

ThemeColours dark()
{
    // A default-made QColor is invalid, so each builder has to set every field; one left out would
    // carry no colour.
    ThemeColours c;
    c.text_background = hex("#1E1E1E");
    c.text_foreground = hex("#D4D4D4");
    c.cursor = hex("#FFFFFF");
    c.selection_background = hex("#264F78");
    c.selection_foreground = hex("#FFFFFF");
    c.gutter_background = hex("#252526");
    c.gutter_foreground = hex("#858585");
    c.status_background = hex("#252526");
    c.status_foreground = hex("#858585");
    c.highlight = style("#806000", "#FFFFFF");
    c.search_current = style("#FF8C00", "#000000");
    // A marked character is a solid cell: its glyph takes the area's background.
    c.whitespace_half = style("#569CD6", "#1E1E1E");
    c.whitespace_tab = style("#CE9178", "#1E1E1E");
    c.whitespace_zenkaku = style("#B5CEA8", "#1E1E1E");
    return c;
}

ThemeColours light()
{
    ThemeColours c;
    c.text_background = hex("#FFFFFF");
    c.text_foreground = hex("#24292F");
    c.cursor = hex("#24292F");
    c.selection_background = hex("#B6D7FF");
    c.selection_foreground = hex("#000000");
    c.gutter_background = hex("#F6F8FA");
    c.gutter_foreground = hex("#57606A");
    c.status_background = hex("#F6F8FA");
    c.status_foreground = hex("#57606A");
    c.highlight = style("#FFF2A8", "#000000");
    c.search_current = style("#FF8C00", "#000000");
    // The glyphs take text_background here too, white in this theme, so a change of that colour
    // has to be repeated in these three styles.
    c.whitespace_half = style("#0550AE", "#FFFFFF");
    c.whitespace_tab = style("#953800", "#FFFFFF");
    c.whitespace_zenkaku = style("#0A6E3B", "#FFFFFF");
    return c;
}

}  // namespace

ThemeColours ThemeColours::for_theme(const QString &theme_mode)
{
    return theme_mode == QLatin1String("light") ? light() : dark();
}
