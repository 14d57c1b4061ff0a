/*
 * Stores the tags by id and keeps two indexes beside them, one from rank to id and one from name
 * to id. Each tag also holds its own rank, so raising a tag has to update both the rank list and
 * the tags it moves. resolve() then compares those stored ranks and needs no sorted input.
 */
#include "highlight/tag_table.h"

int TagTable::configure(const QString &name, const TagStyle &style)
{
    if (const std::optional<int> known = id(name)) {
        _tags[*known].style = style;
        return *known;
    }
    const int new_id = _tags.size();
    // The rank is the list's size before the append below, so it equals the index the id is about
    // to take.
    _tags.append({name, style, int(_ids_by_rank.size())});
    _ids_by_rank.append(new_id);
    _ids_by_name.insert(name, new_id);
    return new_id;
}

void TagTable::raise(const QString &name)
{
    if (const std::optional<int> known = id(name))
        raise(*known);
}

void TagTable::raise(int id)
{
    // Shift every tag above it down by one, then put it on top.
    const int top = _ids_by_rank.size() - 1;
    // With ids 0, 1, 2 in rank order, raising 0 gives 1, 2, 2 after the loop, and the last slot
    // then takes 0.
    for (int r = _tags[id].rank; r < top; ++r) {
        _ids_by_rank[r] = _ids_by_rank[r + 1];
        _tags[_ids_by_rank[r]].rank = r;
    }
    _ids_by_rank[top] = id;
    _tags[id].rank = top;
}

std::optional<int> TagTable::id(const QString &name) const
{
    const auto found = _ids_by_name.constFind(name);
    if (found == _ids_by_name.constEnd())
        return std::nullopt;
    return *found;
}

QStringList TagTable::names_in_rank_order() const
{
    QStringList names;
    names.reserve(_ids_by_rank.size());
    for (int i : _ids_by_rank)
        names.append(_tags[i].name);
    return names;
}

ResolvedColours TagTable::resolve(const int *ids, int id_count, bool selected) const
{
    const QColor *foreground = nullptr;
    const QColor *background = nullptr;
    // Starting below rank 0 lets even the lowest tag win over no tag.
    int foreground_rank = -1;
    int background_rank = -1;
    for (int i = 0; i < id_count; ++i) {
        // An id that no name gave is a fault of the caller; it must never
        // read outside the table.
        Q_ASSERT_X(ids[i] >= 0 && ids[i] < _tags.size(), "TagTable::resolve", "unknown tag id");
        if (ids[i] < 0 || ids[i] >= _tags.size())
            continue;
        const Tag &tag = _tags[ids[i]];
        // Foreground and background are decided apart: a top tag with only a background leaves the
        // foreground to a lower tag.
        if (tag.style.foreground && tag.rank > foreground_rank) {
            foreground = &*tag.style.foreground;
            foreground_rank = tag.rank;
        }
        if (tag.style.background && tag.rank > background_rank) {
            background = &*tag.style.background;
            background_rank = tag.rank;
        }
    }
    if (selected) {
        if (!foreground && _selection.foreground)
            foreground = &*_selection.foreground;
        if (!background && _selection.background)
            background = &*_selection.background;
    }
    ResolvedColours result;
    if (foreground)
        result.foreground = *foreground;
    if (background)
        result.background = *background;
    return result;
}
