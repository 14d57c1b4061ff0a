#include "app/text_editor.h"

#include <QLabel>
#include <QPalette>

#include "view/text_area.h"
#include "colour/hex_colour.h"
#include "colour/theme_colours.h"
#include "view/line_number_gutter.h"

void TextEditor::set_dark_theme()
{
    _set_theme(QStringLiteral("dark"));
}

void TextEditor::set_light_theme()
{
    _set_theme(QStringLiteral("light"));
}

void TextEditor::_set_theme(const QString &mode)
{
    theme_mode = mode;
    _apply_theme_colours();
    _colour_refresh->restyle(_tag_colour_source());
    highlight_syntax();
}

void TextEditor::_apply_theme_colours()
{
    const ThemeColours colours = ThemeColours::for_theme(theme_mode);

    QPalette text_palette = text->palette();
    text_palette.setColor(QPalette::Base, colours.text_background);
    text_palette.setColor(QPalette::Window, colours.text_background);  // the padding beside the viewport
    text_palette.setColor(QPalette::Text, colours.text_foreground);
    text_palette.setColor(QPalette::Highlight, colours.selection_background);
    text_palette.setColor(QPalette::HighlightedText, colours.selection_foreground);
    text->setPalette(text_palette);
    text->set_selection_colours(colours.selection_background, colours.selection_foreground);
    text->set_cursor_colour(colours.cursor);

    line_numbers->set_colors(colours.gutter_background, colours.gutter_foreground);

    QPalette status_palette = status_bar->palette();
    status_palette.setColor(QPalette::Window, colours.status_background);
    status_palette.setColor(QPalette::WindowText, colours.status_foreground);
    status_bar->setPalette(status_palette);
}

void TextEditor::_configure_tags()
{
    _colour_refresh->configure_tags(_tag_colour_source());
}

void TextEditor::_configure_search_tag()
{
    _colour_refresh->configure_search_tags(theme_mode);
}

void TextEditor::_configure_whitespace_tag()
{
    _colour_refresh->configure_whitespace_tags(theme_mode);
}

void TextEditor::_apply_color_configuration()
{
    _colour_refresh->restyle(_tag_colour_source());
    highlight_syntax();
}

ColourRefresh::Source TextEditor::_tag_colour_source() const
{
    return {theme_mode, zenkaku_colors, text_mode_colors};
}

bool TextEditor::_is_valid_hex_color(const std::optional<QString> &value) const
{
    return HexColour::is_valid(value);
}

QString TextEditor::_normalize_hex_color(const QString &value) const
{
    return HexColour::normalize(value);
}
