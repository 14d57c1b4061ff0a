/*
 * Switches the editor's colour theme: the mode is stored, the widgets are recoloured, then the
 * highlighting is restyled from the stored mode and the colour tables.
 */
#include "app/text_editor.h"

#include "colour/hex_colour.h"
#include "colour/theme_colours.h"
#include "view/widget_colours.h"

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
    // Stored first, because the widget colours and the tag colour source below both read it.
    theme_mode = mode;
    _apply_theme_colours();
    _colour_refresh->restyle(_tag_colour_source());
    highlight_syntax();
}

void TextEditor::_apply_theme_colours()
{
    widget_colours::apply(ThemeColours::for_theme(theme_mode), *text, *line_numbers, *status_bar);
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

// Unlike a theme switch, this leaves the widget colours alone and restyles only the highlighting.
void TextEditor::_apply_color_configuration()
{
    _colour_refresh->restyle(_tag_colour_source());
    highlight_syntax();
}

ColourRefresh::Source TextEditor::_tag_colour_source() const
{
    return {theme_mode, zenkaku_colors, text_mode_colors};
}

// An absent value is passed on as it is, so HexColour decides how it counts.
bool TextEditor::_is_valid_hex_color(const std::optional<QString> &value) const
{
    return HexColour::is_valid(value);
}

QString TextEditor::_normalize_hex_color(const QString &value) const
{
    return HexColour::normalize(value);
}
