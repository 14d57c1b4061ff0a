#include "highlight/syntax_tags.h"

#include "highlight/tag_table.h"

SyntaxTags::SyntaxTags(TagTable &table, NameOf name_of, ColourOf colour_of)
    : _table(table),
      _name_of(std::move(name_of)),
      _colour_of(std::move(colour_of))
{
}

QString SyntaxTags::tag_name(const QString &full_type_name)
{
    return QStringLiteral("_syntax_") + full_type_name;
}

int SyntaxTags::tag_for(int type)
{
    if (type < _tag_by_type.size() && _tag_by_type[type] >= 0)
        return _tag_by_type[type];
    while (type >= _tag_by_type.size())
        _tag_by_type.append(-1);

    const QString name = tag_name(_name_of(type));
    const bool is_new = !_table.id(name).has_value();
    TagStyle style;
    style.foreground = _colour_of(type);
    const int id = _table.configure(name, style);
    if (is_new) {
        // The search tags stay above every syntax tag.
        _table.raise(QStringLiteral("highlight"));
        _table.raise(QStringLiteral("search_current"));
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
