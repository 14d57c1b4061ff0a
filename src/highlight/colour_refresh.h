#pragma once

#include <QString>

class BufferHighlighter;
class ColourTable;
class SyntaxTags;
class TagTable;

// The one way the text's colours follow a change of theme, colour tables,
// language or marks. It configures the tags in their fixed order (the order
// decides the ranks of tags met for the first time), empties the syntax tag
// cache so that every token takes its current colour, and keeps the two
// search tags above every other tag.
class ColourRefresh
{
public:
    // What the user-set tag colours are read from.
    struct Source
    {
        const QString &theme_mode;
        const ColourTable &zenkaku_colors;
        const ColourTable &text_mode_colors;
    };

    ColourRefresh(TagTable &tags, SyntaxTags &syntax_tags, BufferHighlighter &highlighter);

    // Theme switch, colour apply or language change: every syntax tag is
    // coloured afresh on its next use, every other tag now.
    void restyle(const Source &source);

    // The tags of the theme and the tables, in this order: the selection
    // style, "zenkaku", the six text classes in table order, the search
    // tags, the white-space marks. Syntax tags are left to their cache.
    void configure_tags(const Source &source);
    void configure_search_tags(const QString &theme_mode);
    void configure_whitespace_tags(const QString &theme_mode);

    void set_marks(bool zenkaku, bool whitespace);

    // Puts "highlight" and then "search_current" on top unless they are
    // there already.
    void keep_search_tags_on_top();
    // The same for a table alone: a new syntax tag enters above them.
    static void raise_search_tags(TagTable &tags);

private:
    TagTable &_tags;
    SyntaxTags &_syntax_tags;
    BufferHighlighter &_highlighter;
};
