#pragma once

#include "colour/tag_style.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The colours of a character after resolution; an absent option means the
// text area's own colour.
struct ResolvedColours
{
    std::optional<QColor> foreground;
    std::optional<QColor> background;
};

// The named character styles of the text area and their ranks. A tag enters
// at the top of the ranks when it is first configured, keeps its rank when
// configured again, and goes to the top when raised. Where several tags on a
// character set the same option, the highest-ranked decides; the selection
// style ranks below every tag.
//
// Ids are small integers, dense from 0 and stable for the table's life, so a
// span can carry an id instead of a name.
class TagTable
{
public:
    // Sets the style of `name` (replacing the whole previous style) and
    // returns its id. A new name enters at the top rank.
    int configure(const QString &name, const TagStyle &style);

    // Puts a known tag on top; an unknown name is ignored.
    void raise(const QString &name);
    void raise(int id);

    std::optional<int> id(const QString &name) const;
    int count() const { return _tags.size(); }
    QString name(int id) const { return _tags[id].name; }
    const TagStyle &style(int id) const { return _tags[id].style; }

    // 0 for the lowest tag, count() - 1 for the top one.
    int rank(int id) const { return _tags[id].rank; }

    // Tag names from the lowest rank to the highest.
    QStringList names_in_rank_order() const;

    // The lowest rank of all, showing only on selected characters.
    void set_selection_style(const TagStyle &style) { _selection = style; }
    const TagStyle &selection_style() const { return _selection; }

    // The colours of one character carrying the tags `ids` (any order,
    // duplicates allowed). Allocates nothing.
    ResolvedColours resolve(const int *ids, int id_count, bool selected) const;
    ResolvedColours resolve(const QVector<int> &ids, bool selected) const
    {
        return resolve(ids.constData(), ids.size(), selected);
    }

private:
    struct Tag
    {
        QString name;
        TagStyle style;
        int rank;
    };

    QVector<Tag> _tags;          // by id
    QVector<int> _ids_by_rank;   // lowest first
    QHash<QString, int> _ids_by_name;
    TagStyle _selection;
};
