#include "editing/range_rewriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "editing/line_edits.h"
#include "editing/line_range.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/moving_ranges.h"
#include "view/character_count.h"

RangeRewriter::RangeRewriter(BufferHighlighter &highlighter, CharacterCount &character_count)
    : _highlighter(highlighter),
      _character_count(character_count),
      _document(*highlighter.document())
{
}

int RangeRewriter::rewrite(const LineRange &range, const LineViews &old_lines, const LineViews &new_lines)
{
    QVector<LineEdit> edits = line_edits::plan(old_lines, new_lines);
    if (edits.isEmpty() && range.end > range.start) {
        // Nothing differs, yet the replacement would be a step of the undo
        // history: the last character is written again.
        const QStringView last = old_lines.last();
        const int units = last.isEmpty() ? 1 : (last.back().isLowSurrogate() && last.size() > 1 ? 2 : 1);
        edits.append({range.end - range.start - units, units,
                      last.isEmpty() ? QStringLiteral("\n") : last.right(units).toString()});
    }
    drop_marks(range.start, range.end);

    // One edit block: one undo step, and one report of the stretch from the
    // first edit to the last (the highlighter lexes those lines again and
    // formats them as they show).
    // The new lines are at hand: the character count need not read them back.
    const CharacterCount::Rewrite counting(_character_count, range.first_block, int(old_lines.size()), new_lines);
    int growth = 0;
    // Made at the range's first line: moving a cursor there outside an edit
    // block would lay that line out (seconds for a line of megabytes).
    QTextCursor cursor(_document.findBlockByNumber(range.first_block));
    // Plain text has one character format (what the highlighter lays on a
    // line lives in its layout): the one at the range's start serves every
    // insertion, which would otherwise look it up where it goes (a tenth of
    // a whole-file command).
    const QTextCharFormat format = cursor.charFormat();
    cursor.beginEditBlock();
    // From the last edit back, so that the offsets of the others hold.
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        cursor.setPosition(range.start + edit->offset);
        if (edit->removed > 0)
            cursor.setPosition(range.start + edit->offset + edit->removed, QTextCursor::KeepAnchor);
        // A removal needs no character format, which insertText looks up.
        if (edit->inserted.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(edit->inserted, format);
        growth += edit->inserted.size() - edit->removed;
    }
    cursor.endEditBlock();
    _document.setModified(true);
    return range.end + growth;
}

void RangeRewriter::drop_marks(int start, int end)
{
    for (MovingRanges *marks : {&_highlighter.match_ranges(), &_highlighter.current_match_ranges()}) {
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
        if (kept != before)
            marks->set_ranges(kept);
    }
}
