/*
 * Maps token types to tag ids, asking the two callbacks for name and colour when a type has no
 * cached id.
 */
#include "highlight/syntax_tags.h"

#include "highlight/colour_refresh.h"
#include "highlight/tag_names.h"
#include "highlight/tag_table.h"

SyntaxTags::SyntaxTags(TagTable &table, NameOf name_of, ColourOf colour_of)
    : _table(table),
      _name_of(std::move(name_of)),
      _colour_of(std::move(colour_of))
{
}

int SyntaxTags::tag_for(int type)
{
    if (type < _tag_by_type.size() && _tag_by_type[type] >= 0)
        return _tag_by_type[type];
    // Grows the vector up to this type: 5 on an empty cache adds six entries of -1.
    while (type >= _tag_by_type.size())
        _tag_by_type.append(-1);

    const QString name = tag_names::syntax(_name_of(type));
    // Must be read before configure(), which enters the name and would make every tag look known.
    const bool is_new = !_table.id(name).has_value();
    TagStyle style;
    style.foreground = _colour_of(type);
    const int id = _table.configure(name, style);
    if (is_new) {
        // The search tags stay above every syntax tag.
        ColourRefresh::raise_search_tags(_table);
    }
    _tag_by_type[type] = id;
    _configured.insert(name);
    return id;
}

void SyntaxTags::clear_cache()
{
    _tag_by_type.fill(-1);
    _configured.clear();
}
