/*
 * Turns recorded places into positions valid in the document's present text, and reads back the
 * text between two positions. Input is held within last_position(), then worked through block by
 * block, so the cost follows the lines covered and not the size of the document. at_line_column()
 * passes its result through end_after() with a length of 0, which keeps the snapping out of
 * surrogate pairs in one place.
 */
#include "search/document_span.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace document_span {

namespace {

// The last position a stretch may reach: before the final line's end.
int last_position(const QTextDocument &document)
{
    // characterCount() includes the separator after the final block: a document holding "ab"
    // counts 3, so the last position is 2.
    return std::max(document.characterCount() - 1, 0);
}

}  // namespace

int end_after(const QTextDocument &document, int start, int characters)
{
    const int last = last_position(document);
    int position = std::clamp(start, 0, last);
    QTextBlock block = document.findBlock(position);
    // A recorded start that edits left inside a pair counts from the pair's
    // start: a selection from there would cut the character in two.
    const int in_line = position - block.position();
    if (in_line > 0) {
        const QString line = block.text();
        if (in_line < line.size() && line[in_line].isLowSurrogate() && line[in_line - 1].isHighSurrogate())
            --position;
    }
    // Each pass uses up one line and then its end. For a first line "a😀b" and 4 characters from 0,
    // `at` goes 1, 3, 4, and the fourth character is the line end, giving position 5.
    while (characters > 0 && block.isValid() && position < last) {
        const QString line = block.text();
        int at = position - block.position();
        while (characters > 0 && at < line.size()) {
            at += line[at].isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate() ? 2 : 1;
            --characters;
        }
        position = block.position() + at;
        if (characters > 0 && position < last) {
            ++position;  // the line end
            --characters;
        }
        block = block.next();
    }
    return std::min(position, last);
}

int at_line_column(const QTextDocument &document, int line, int column)
{
    const QTextBlock block = document.findBlockByNumber(line);
    // block.length() counts the separator too, so length() - 1 is the line's end: column 9 on the
    // line "abc" becomes 3.
    const int recorded = block.isValid() ? block.position() + std::min(column, block.length() - 1)
                                         : last_position(document);
    return end_after(document, recorded, 0);
}

QString text(const QTextDocument &document, int start, int end)
{
    const int last = last_position(document);
    start = std::clamp(start, 0, last);
    end = std::clamp(end, start, last);
    QString result;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        const int from = std::max(start - block.position(), 0);
        // `to` exceeds line.size() exactly when the stretch covers this line's end. Since `end` is
        // at most last_position(), the final line never adds a line feed.
        const int to = std::min(end - block.position(), block.length());
        const QString line = block.text();
        result += QStringView(line).mid(from, std::min(to, int(line.size())) - from);
        if (to > line.size())
            result += QLatin1Char('\n');
    }
    return result;
}

}  // namespace document_span
