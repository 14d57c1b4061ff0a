#include "editing/line_range.h"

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

QStringList LineRange::lines(const QTextDocument &document) const
{
    QStringList result;
    result.reserve(last_block - first_block + 1);
    QTextBlock block = document.findBlockByNumber(first_block);
    for (int number = first_block; block.isValid() && number <= last_block; ++number, block = block.next())
        result.append(block.text());
    return result;
}
