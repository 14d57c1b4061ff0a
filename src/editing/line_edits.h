#pragma once

#include <QString>
#include <QVector>

#include "editing/line_views.h"

// One replacement inside a range's text: `removed` UTF-16 units at `offset`
// (counted in the old text from the range's start) give way to `inserted`.
struct LineEdit
{
    int offset;
    int removed;
    QString inserted;

    bool operator==(const LineEdit &other) const
    {
        return offset == other.offset && removed == other.removed && inserted == other.inserted;
    }
};

// The few edits that turn a range's old lines into its new ones, so that a
// command touches only what it changes: the highlighter keeps the tokens of
// every other line, and the undo history holds small steps.
namespace line_edits {

// Edits in ascending order, none overlapping; applied, they give exactly
// the new lines joined by line feeds. Lines are paired one to one when the
// counts match; otherwise the old lines are aligned with the new ones at the
// shift that pairs the most equal lines (lines added or dropped at either
// end), and the rest is one edit. A cut never falls inside a surrogate pair.
QVector<LineEdit> plan(const LineViews &old_lines, const LineViews &new_lines);

// `text` with `edits` (as plan gives them) applied.
QString apply(const QString &text, const QVector<LineEdit> &edits);

}  // namespace line_edits
