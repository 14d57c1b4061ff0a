#pragma once

#include <QColor>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class TagTable;

// The syntax tags: one tag "_syntax_<full type name>" per token type, whose
// foreground is set from the token colours the first time the type is met
// after the cache was emptied. Emptying the cache (language change, theme
// switch, colour apply) is how a colour change reaches every token.
class SyntaxTags
{
public:
    using NameOf = std::function<QString(int type)>;
    using ColourOf = std::function<QColor(int type)>;

    SyntaxTags(TagTable &table, NameOf name_of, ColourOf colour_of);

    // The tag id of token type `type`, configuring the tag on the first meeting
    // since the cache was emptied. A tag made for the first time enters at the
    // top, and the search tags are put back above it.
    int tag_for(int type);

    void clear_cache();
    // Names of the tags configured since the cache was last emptied.
    const QSet<QString> &configured() const { return _configured; }

private:
    TagTable &_table;
    NameOf _name_of;
    ColourOf _colour_of;
    QVector<int> _tag_by_type;  // -1: not configured since the last emptying
    QSet<QString> _configured;
};
