#pragma once

#include <QStringList>
#include <optional>

class QTextCursor;
class QTextDocument;

// The whole lines a selection touches: from the start of the line holding
// the first selected character to the end of the line holding the
// selection's end (so a selection ending at a line's start takes that line
// in), without the line feed after it.
struct LineRange
{
    int first_block = 0;
    int last_block = 0;
    int start = 0;  // document positions, UTF-16 units
    int end = 0;

    // Nothing when nothing is selected.
    static std::optional<LineRange> of_selection(const QTextCursor &cursor);
    // Every line of the document.
    static LineRange whole(const QTextDocument &document);

    QStringList lines(const QTextDocument &document) const;
};
