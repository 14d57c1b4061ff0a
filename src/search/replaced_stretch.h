#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include "search/search_match.h"

// Replacing every match at once: the one stretch of the text that changes,
// from the first match's start to the last one's end, and what it becomes.
// Put in with one edit, it costs one pass over that stretch instead of an
// edit per match, and it is one undo step.
class ReplacedStretch
{
public:
    // `matches` are in order, not overlapping, inside `text`, in its UTF-16
    // positions. No match gives an empty stretch.
    static ReplacedStretch of_all(QStringView text, const QVector<SearchMatch> &matches, QStringView replacement);

    int from = 0;  // UTF-16 positions in the old text
    int to = 0;
    QString text;  // the new text of [from, to)
};
