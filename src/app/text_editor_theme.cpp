#include "app/text_editor.h"

#include <QLabel>
#include <QPalette>

#include "view/text_area.h"
#include "colour/hex_colour.h"
#include "colour/theme_colours.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/text_classes.h"
#include "view/line_number_gutter.h"

void TextEditor::set_dark_theme()
{
    theme_mode = QStringLiteral("dark");
    _apply_theme_colours();
    _syntax_tags.clear_cache();
    _configure_tags();
    highlight_syntax();
}

void TextEditor::set_light_theme()
{
    theme_mode = QStringLiteral("light");
    _apply_theme_colours();
    _syntax_tags.clear_cache();
    _configure_tags();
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
    tag_table.set_selection_style(colours.selection_style());

    line_numbers->set_colors(colours.gutter_background, colours.gutter_foreground);

    QPalette status_palette = status_bar->palette();
    status_palette.setColor(QPalette::Window, colours.status_background);
    status_palette.setColor(QPalette::WindowText, colours.status_foreground);
    status_bar->setPalette(status_palette);
}

void TextEditor::_configure_tags()
{
    TagStyle zenkaku;
    zenkaku.background = QColor(zenkaku_colors.value(theme_mode, QStringLiteral("background")));
    zenkaku.foreground = QColor(zenkaku_colors.value(theme_mode, QStringLiteral("foreground")));
    tag_table.configure(QStringLiteral("zenkaku"), zenkaku);
    for (const QString &key : text_mode_colors.keys()) {
        TagStyle style;
        style.foreground = QColor(text_mode_colors.value(theme_mode, key));
        tag_table.configure(key, style);
    }
    _configure_search_tag();
    _configure_whitespace_tag();
    _highlighter->restyle();
}

void TextEditor::_configure_search_tag()
{
    const ThemeColours colours = ThemeColours::for_theme(theme_mode);
    tag_table.configure(QStringLiteral("highlight"), colours.highlight);
    tag_table.configure(QStringLiteral("search_current"), colours.search_current);
}

void TextEditor::_configure_whitespace_tag()
{
    const ThemeColours colours = ThemeColours::for_theme(theme_mode);
    tag_table.configure(QStringLiteral("whitespace_half"), colours.whitespace_half);
    tag_table.configure(QStringLiteral("whitespace_tab"), colours.whitespace_tab);
    tag_table.configure(QStringLiteral("whitespace_zenkaku"), colours.whitespace_zenkaku);
}

void TextEditor::_apply_color_configuration()
{
    _syntax_tags.clear_cache();
    _configure_tags();
    highlight_syntax();
}

bool TextEditor::_is_valid_hex_color(const std::optional<QString> &value) const
{
    return HexColour::is_valid(value);
}

QString TextEditor::_normalize_hex_color(const QString &value) const
{
    return HexColour::normalize(value);
}
