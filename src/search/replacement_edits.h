#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include "search/search_match.h"

// The edits that replace every match, one per line that holds matches:
// the stretch from a line's first match to its last, and that stretch with
// each of its matches replaced. An edit costs about the same whatever its
// length, so a line's matches go in together; no edit reaches over a line
// end, so no line is taken apart and made again.
class ReplacementEdits
{
public:
    struct Edit
    {
        int from;  // UTF-16 positions in the text before any edit
        int to;
        QString text;
    };

    // `matches` are in order, not overlapping, inside `text` (in its UTF-16
    // positions); line ends in `text` are line feeds or U+2029.
    static QVector<Edit> for_matches(QStringView text, const QVector<SearchMatch> &matches,
                                     QStringView replacement);
};

Q_DECLARE_TYPEINFO(ReplacementEdits::Edit, Q_MOVABLE_TYPE);
