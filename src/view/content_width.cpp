#include "view/content_width.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

ContentWidth::ContentWidth(const QTextDocument &document)
    : _document(document)
{
}

void ContentWidth::widest_is(int number)
{
    _widest = number;
    _widest_numbered_at = _document.blockCount();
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
        widest_is(number);
        return true;
    }
    if (number != _widest)
        return false;
    _width = width;
    widest_among(number - lines_near, number + lines_near);
    return true;
}

bool ContentWidth::measured(const QTextBlock &block)
{
    const qreal width = width_of(block);
    if (width <= _width)
        return false;
    _width = width;
    widest_is(block.blockNumber());
    return true;
}

void ContentWidth::widest_among(int first, int last)
{
    // Only lines laid out count; a line without a layout object gets one to
    // be asked, so the search stays near.
    int at = qMax(0, first);
    for (QTextBlock block = _document.findBlockByNumber(at); block.isValid() && at <= last;
         block = block.next(), ++at) {
        const qreal width = width_of(block);
        if (width > _width) {
            _width = width;
            widest_is(at);
        }
    }
}

bool ContentWidth::still_widest(int number) const
{
    // A line whose layout a change cleared is measured when laid out again.
    const QTextBlock block = _document.findBlockByNumber(number);
    return block.isValid() && (block.layout()->lineCount() == 0 || width_of(block) == _width);
}

bool ContentWidth::lines_changed(int first, int last, int added)
{
    if (_widest < 0)
        return false;
    // A line laid out while the change was being made (a cursor moved in an
    // edit block) was numbered as the lines stand after it.
    const bool numbered_after = _widest_numbered_at != _document.blockCount() - added;
    // Where the count of lines stands (a re-formatting of the lines around a
    // typed key, say), the widest line keeps its number: the changed lines
    // are laid out again, and the content narrows if that one is narrower.
    // Narrowing now would pull a view scrolled along the line to the left.
    const bool inside = !numbered_after && _widest >= first && _widest <= last - added;
    if (inside && added == 0)
        return false;
    const int widest = !numbered_after && _widest > last - added ? _widest + added : _widest;
    if (!inside && still_widest(widest)) {
        widest_is(widest);
        return false;
    }
    // The changed lines still hold their old layouts, which the layout
    // clears: they are passed over here and count once laid out again.
    const qreal before = _width;
    _width = 0;
    _widest = -1;
    widest_among(first - lines_near, first - 1);
    widest_among(last + 1, last + lines_near);
    return _width != before;
}

void ContentWidth::one_line_left(const QTextBlock &block)
{
    _width = width_of(block);
    widest_is(0);
}

void ContentWidth::lines_laid_out_anew()
{
    _width = 0;
    _widest = -1;
}
