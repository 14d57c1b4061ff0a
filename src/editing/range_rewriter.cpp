#include "editing/range_rewriter.h"

#include <QTextCursor>
#include <QTextDocument>

#include "editing/line_edits.h"
#include "editing/line_range.h"
#include "highlight/moving_ranges.h"

RangeRewriter::RangeRewriter(QTextDocument &document, QVector<MovingRanges *> marks)
    : _document(document),
      _marks(std::move(marks))
{
}

int RangeRewriter::rewrite(const LineRange &range, const QStringList &new_lines)
{
    const QStringList old_lines = range.lines(_document);
    QVector<LineEdit> edits = line_edits::plan(old_lines, new_lines);
    if (edits.isEmpty() && range.end > range.start) {
        // Nothing differs, yet the replacement would be a step of the undo
        // history: the last character is written again.
        const QString &last = old_lines.last();
        const int units = last.isEmpty() ? 1 : (last.back().isLowSurrogate() && last.size() > 1 ? 2 : 1);
        const int offset = range.end - range.start - units;
        edits.append({offset, units, last.isEmpty() ? QStringLiteral("\n") : last.right(units)});
    }
    drop_marks(range.start, range.end);

    QTextCursor cursor(&_document);
    cursor.beginEditBlock();
    int growth = 0;
    // From the last edit back, so that the offsets of the others hold.
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        cursor.setPosition(range.start + edit->offset);
        cursor.setPosition(range.start + edit->offset + edit->removed, QTextCursor::KeepAnchor);
        cursor.insertText(edit->inserted);
        growth += edit->inserted.size() - edit->removed;
    }
    cursor.endEditBlock();
    _document.setModified(true);
    return range.end + growth;
}

void RangeRewriter::drop_marks(int start, int end)
{
    for (MovingRanges *marks : qAsConst(_marks)) {
        if (marks->is_empty())
            continue;
        const QVector<MovingRanges::Range> before = marks->ranges();
        QVector<MovingRanges::Range> kept;
        kept.reserve(before.size());
        for (const MovingRanges::Range &mark : before) {
            const int mark_end = mark.start + mark.length;
            if (mark_end <= start || mark.start >= end) {
                kept.append(mark);
                continue;
            }
            // The parts outside the range stay, as a deletion leaves them.
            if (mark.start < start)
                kept.append({mark.start, start - mark.start});
            if (mark_end > end)
                kept.append({end, mark_end - end});
        }
        if (kept.size() != before.size() || kept != before)
            marks->set_ranges(kept);
    }
}
