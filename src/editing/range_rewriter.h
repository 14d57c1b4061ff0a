#pragma once

#include <QStringList>
#include <QVector>

class MovingRanges;
class QTextDocument;
struct LineRange;

// Rewrites a range of lines with new lines, with the outcome of deleting
// the range and inserting the new text: the same text, one step of the undo
// history (also when no line changes, as the replacement would be), and the
// marks that lay on the range gone. Only what changes is edited, so the
// highlighter keeps the work of every other line.
class RangeRewriter
{
public:
    // `marks` are the stores of ranges that lie on the document's text.
    RangeRewriter(QTextDocument &document, QVector<MovingRanges *> marks);

    // The document position where the new text ends.
    int rewrite(const LineRange &range, const QStringList &new_lines);

private:
    void drop_marks(int start, int end);

    QTextDocument &_document;
    QVector<MovingRanges *> _marks;
};
