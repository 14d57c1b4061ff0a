#include "view/content_width.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

ContentWidth::ContentWidth(const QTextDocument &document)
    : _document(document)
{
}

qreal ContentWidth::width_of(const QTextBlock &block) const
{
    const QTextLayout *layout = block.layout();
    const int lines = layout->lineCount();
    if (lines == 0)
        return 0;
    // To the end of the line from the left edge, wherever the line stands.
    qreal right = 0;
    for (int i = 0; i < lines; ++i)
        right = qMax(right, layout->lineAt(i).naturalTextRect().right());
    return right + _document.documentMargin();
}

bool ContentWidth::laid_out(const QTextBlock &block)
{
    const qreal width = width_of(block);
    if (width == _width)
        return false;
    const int number = block.blockNumber();
    if (width > _width) {
        _width = width;
        _widest = number;
        return true;
    }
    if (number != _widest)
        return false;
    _width = width;
    widest_near(number);
    return true;
}

bool ContentWidth::measured(const QTextBlock &block)
{
    const qreal width = width_of(block);
    if (width <= _width)
        return false;
    _width = width;
    _widest = block.blockNumber();
    return true;
}

void ContentWidth::widest_near(int number)
{
    // Only lines laid out count; a line without a layout object gets one to
    // be asked, so the search stays near.
    const int first = qMax(0, number - lines_near);
    int at = first;
    for (QTextBlock block = _document.findBlockByNumber(first); block.isValid() && at <= number + lines_near;
         block = block.next(), ++at) {
        const qreal width = width_of(block);
        if (width > _width) {
            _width = width;
            _widest = at;
        }
    }
}

void ContentWidth::lines_changed(int first, int last, int added)
{
    if (_widest < first)
        return;
    // A widest line inside the change keeps its number: when a line laid
    // out there later is narrower, the content narrows, as when the line
    // itself is.
    if (_widest > last - added)
        _widest += added;
}

void ContentWidth::one_line_left(const QTextBlock &block)
{
    _width = width_of(block);
    _widest = 0;
}

void ContentWidth::lines_laid_out_anew()
{
    _width = 0;
    _widest = -1;
}
