/*
 * Writes the styles of a theme and the colour tables into the tag table, then has the highlighter
 * re-make its formats from them. A full restyle empties the syntax tag cache before the other tags
 * are configured. The steps for search and white-space tags do not call the highlighter
 * themselves; configure_tags() calls it once, after the last of them.
 */
#include "highlight/colour_refresh.h"

#include "colour/colour_table.h"
#include "colour/theme_colours.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/syntax_tags.h"
#include "highlight/tag_names.h"
#include "highlight/tag_table.h"

ColourRefresh::ColourRefresh(TagTable &tags, SyntaxTags &syntax_tags, BufferHighlighter &highlighter)
    : _tags(tags),
      _syntax_tags(syntax_tags),
      _highlighter(highlighter)
{
}

void ColourRefresh::restyle(const Source &source)
{
    // Comes first because configure_tags() ends by restyling the highlighter, and formats made
    // from then on must not meet cached tags in the old colours.
    _syntax_tags.clear_cache();
    configure_tags(source);
}

void ColourRefresh::configure_tags(const Source &source)
{
    _tags.set_selection_style(ThemeColours::for_theme(source.theme_mode).selection_style());
    TagStyle zenkaku;
    zenkaku.background = QColor(source.zenkaku_colors.value(source.theme_mode, QStringLiteral("background")));
    zenkaku.foreground = QColor(source.zenkaku_colors.value(source.theme_mode, QStringLiteral("foreground")));
    _tags.configure(tag_names::zenkaku, zenkaku);
    // The table's keys serve as tag names as they stand, so a key added to the table becomes a tag
    // without a change here.
    for (const QString &key : source.text_mode_colors.keys()) {
        TagStyle style;
        style.foreground = QColor(source.text_mode_colors.value(source.theme_mode, key));
        _tags.configure(key, style);
    }
    configure_search_tags(source.theme_mode);
    configure_whitespace_tags(source.theme_mode);
    _highlighter.restyle();
}

void ColourRefresh::configure_search_tags(const QString &theme_mode)
{
    const ThemeColours colours = ThemeColours::for_theme(theme_mode);
    _tags.configure(tag_names::search_match, colours.highlight);
    _tags.configure(tag_names::search_current, colours.search_current);
}

void ColourRefresh::configure_whitespace_tags(const QString &theme_mode)
{
    const ThemeColours colours = ThemeColours::for_theme(theme_mode);
    _tags.configure(tag_names::whitespace(WhitespaceKind::half), colours.whitespace_half);
    _tags.configure(tag_names::whitespace(WhitespaceKind::tab), colours.whitespace_tab);
    _tags.configure(tag_names::whitespace(WhitespaceKind::zenkaku), colours.whitespace_zenkaku);
}

void ColourRefresh::set_marks(bool zenkaku, bool whitespace)
{
    _highlighter.set_marks({zenkaku, whitespace});
}

void ColourRefresh::keep_search_tags_on_top()
{
    const auto match = _tags.id(tag_names::search_match);
    const auto current = _tags.id(tag_names::search_current);
    if (!match || !current)
        return;
    // Ranks count from 0, so with 12 tags the current match must hold 11 and the other matches 10.
    // If they do, returning here spares a re-format of the lines.
    const int top = _tags.count() - 1;
    if (_tags.rank(*current) == top && _tags.rank(*match) == top - 1)
        return;
    raise_search_tags(_tags);
    _highlighter.restyle();
}

void ColourRefresh::raise_search_tags(TagTable &tags)
{
    // The order matters: the tag raised last ends on top, so the current match shows over the mark
    // that every match has.
    tags.raise(tag_names::search_match);
    tags.raise(tag_names::search_current);
}
