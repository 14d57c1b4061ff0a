#include "view/widget_colours.h"

#include <QPalette>

#include "colour/theme_colours.h"
#include "view/line_number_gutter.h"
#include "view/status_bar.h"
#include "view/text_area.h"

namespace widget_colours {

void apply(const ThemeColours &colours, TextArea &text, LineNumberGutter &gutter, StatusBar &status_bar)
{
    QPalette text_palette = text.palette();
    text_palette.setColor(QPalette::Base, colours.text_background);
    text_palette.setColor(QPalette::Window, colours.text_background);  // the padding beside the viewport
    text_palette.setColor(QPalette::Text, colours.text_foreground);
    text_palette.setColor(QPalette::Highlight, colours.selection_background);
    text_palette.setColor(QPalette::HighlightedText, colours.selection_foreground);
    text.setPalette(text_palette);
    text.set_selection_colours(colours.selection_background, colours.selection_foreground);
    text.set_cursor_colour(colours.cursor);

    gutter.set_colors(colours.gutter_background, colours.gutter_foreground);

    QPalette status_palette = status_bar.palette();
    status_palette.setColor(QPalette::Window, colours.status_background);
    status_palette.setColor(QPalette::WindowText, colours.status_foreground);
    status_bar.setPalette(status_palette);
}

}  // namespace widget_colours
