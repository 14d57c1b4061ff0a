#include "editing/line_range.h"

#include <QChar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

LineRange between(const QTextBlock &first, const QTextBlock &last)
{
    return {first.blockNumber(), last.blockNumber(), first.position(), last.position() + last.length() - 1};
}

}  // namespace

std::optional<LineRange> LineRange::of_selection(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return std::nullopt;
    const QTextDocument &document = *cursor.document();
    return between(document.findBlock(cursor.selectionStart()), document.findBlock(cursor.selectionEnd()));
}

LineRange LineRange::whole(const QTextDocument &document)
{
    return between(document.firstBlock(), document.lastBlock());
}

TextLines LineRange::lines(const QTextDocument &document) const
{
    // The raw text cut at the line separators: far cheaper than asking each
    // block for its text. The raw text keeps every character as it is
    // (no-break spaces included).
    return TextLines(document.toRawText(), start, end, QChar::ParagraphSeparator);
}

LineRange::ViewTop LineRange::view_after_rewrite(ViewTop top, int added_lines) const
{
    if (top.block < first_block)
        return top;
    if (top.block <= last_block)
        return {first_block, 0};
    return {top.block + added_lines, top.display_line};
}
