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
    // A range that is a small part of the document is read line by line: a
    // copy of the whole text would cost time and memory in proportion to the
    // document, not the range. A larger range is cut from one copy of the
    // raw text, far cheaper than asking each block for its text. Both keep
    // every character as it is (no-break spaces included).
    constexpr qint64 kSmallPart = 8;
    if (qint64(end - start) * kSmallPart < document.characterCount()) {
        TextLines::Builder lines(last_block - first_block + 1, end - start);
        QTextBlock block = document.findBlockByNumber(first_block);
        for (int number = first_block; number <= last_block; ++number, block = block.next())
            lines.add(block.text());
        return lines.finish();
    }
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
