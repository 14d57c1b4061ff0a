#pragma once

#include <QtGlobal>

class QTextBlock;
class QTextDocument;

// The width of the text area's content: the widest laid-out line with the
// document's margins, which the horizontal scrollbar spans.
//
// Qt's plain-text layout keeps the same figure, but when its widest line
// becomes narrower it measures every line of the document again, giving
// each line that was never laid out a layout object to ask: one Backspace at
// the end of the widest line of a 55 MB file took a second and 385 MB. Here
// the figure falls to the widest laid-out line among the narrowed line's
// neighbours (a few screens each way), and a line measured later that is
// wider raises it again: a line scrolled into view is measured as it is
// painted.
class ContentWidth
{
public:
    static constexpr int lines_near = 500;

    explicit ContentWidth(const QTextDocument &document);

    qreal width() const { return _width; }

    // `block` was just laid out. True when the content width changed.
    bool laid_out(const QTextBlock &block);
    // `block`, laid out before, was measured: true when it is wider than
    // the content (a line laid out while the content was narrowed).
    bool measured(const QTextBlock &block);
    // A change reached from line `first` to line `last` (numbers after the
    // change), and the document has `added` lines more than before (fewer
    // when negative): the widest line keeps its number if it lies before,
    // and moves with the lines after; inside a change that keeps the count of
    // lines, it keeps its number too. When a change of the count took it,
    // the content falls to the widest laid-out line around the change, and
    // the changed lines count as they are laid out again. True when the
    // content width changed.
    bool lines_changed(int first, int last, int added);
    // The document is down to one line, as before a new text goes in.
    void one_line_left(const QTextBlock &block);
    // Every line is to be laid out again (for a new width of the view):
    // the content is as wide as the lines laid out from now on.
    void lines_laid_out_anew();

private:
    qreal width_of(const QTextBlock &block) const;
    // The widest laid-out line from line `first` to line `last`, if wider
    // than the content.
    void widest_among(int first, int last);
    // Line `number` is laid out as wide as the content, or is to be laid
    // out again.
    bool still_widest(int number) const;
    void widest_is(int number);

    const QTextDocument &_document;
    qreal _width = 0;
    int _widest = -1;  // number of the widest line
    // The count of lines when the widest line's number was taken.
    int _widest_numbered_at = 0;
};
