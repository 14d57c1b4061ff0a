/*
 * Theme colours reach the widgets by two routes: palettes, and setters for what a widget paints
 * itself. Each palette starts from the widget's current one, so roles not named here stay as they
 * were. A palette set on the text area also spreads to its children, which is why its scrollbars
 * and corner widget get fully set palettes of their own.
 */
#include "view/widget_colours.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>

#include "colour/theme_colours.h"
#include "view/line_number_gutter.h"
#include "view/status_bar.h"
#include "view/text_area.h"

namespace {

// The application's palette for `widget` with every colour marked as its
// own: a child takes from its parent only the colours it has not set, and
// the text area's are the theme's.
QPalette application_palette_of(const QWidget &widget)
{
    // Read from the application, not from the widget, whose current palette may already hold
    // colours inherited from the text area.
    const QPalette application = QApplication::palette(&widget);
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto group_id = QPalette::ColorGroup(group);
            const auto role_id = QPalette::ColorRole(role);
            // setBrush marks the role as set in that group, even when the brush equals the
            // default; an unmarked role would still follow the parent.
            own.setBrush(group_id, role_id, application.brush(group_id, role_id));
        }
    }
    return own;
}

}  // namespace

namespace widget_colours {

void keep_application_look(TextArea &text)
{
    for (QWidget *part : {static_cast<QWidget *>(text.verticalScrollBar()),
                          static_cast<QWidget *>(text.horizontalScrollBar()), text.cornerWidget()}) {
        // The corner widget is null unless one has been set.
        if (part)
            part->setPalette(application_palette_of(*part));
    }
}

void apply(const ThemeColours &colours, TextArea &text, LineNumberGutter &gutter, StatusBar &status_bar)
{
    QPalette text_palette = text.palette();
    // Without a colour group, setColor covers active, inactive and disabled alike, so the colours
    // stay when the window loses focus.
    text_palette.setColor(QPalette::Base, colours.text_background);
    text_palette.setColor(QPalette::Window, colours.text_background);  // the padding beside the viewport
    text_palette.setColor(QPalette::Text, colours.text_foreground);
    text_palette.setColor(QPalette::Highlight, colours.selection_background);
    text_palette.setColor(QPalette::HighlightedText, colours.selection_foreground);
    text.setPalette(text_palette);
    // The text area paints its selection and cursor itself, so it needs these colours besides the
    // palette's.
    text.set_selection_colours(colours.selection_background, colours.selection_foreground);
    text.set_cursor_colour(colours.cursor);
    keep_application_look(text);

    gutter.set_colors(colours.gutter_background, colours.gutter_foreground);

    QPalette status_palette = status_bar.palette();
    status_palette.setColor(QPalette::Window, colours.status_background);
    status_palette.setColor(QPalette::WindowText, colours.status_foreground);
    status_bar.setPalette(status_palette);
}

}  // namespace widget_colours
