#include "view/line_repaint_layout.h"

#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <climits>

namespace {

// What Qt repaints when it repaints everything.
QRectF everything(const QTextDocument &document)
{
    return QRectF(0., -document.documentMargin(), 1000000000., 1000000000.);
}

}  // namespace

LineRepaintLayout::LineRepaintLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document),
      _block_count(document->blockCount()),
      _glyphs(*document),
      _width(*document)
{
    // Heard before any highlighter, which connects later and re-formats the
    // line inside the same report.
    connect(document, &QTextDocument::contentsChange, this, &LineRepaintLayout::note_edited_line);
}

LineRepaintLayout::TextArriving::TextArriving(LineRepaintLayout &layout)
    : _layout(layout)
{
    _layout._text_arriving = true;
}

LineRepaintLayout::TextArriving::~TextArriving()
{
    _layout._text_arriving = false;
}

void LineRepaintLayout::note_edited_line(int from, int, int chars_added)
{
    _edited_block = -1;
    const QTextDocument *doc = document();
    const QTextBlock block = doc->findBlock(from);
    // A split or a join changes the number of lines.
    if (doc->blockCount() != _block_count || block != doc->findBlock(from + chars_added))
        return;
    // The line keeps its old lines until it is laid out again: their height
    // is the height before the edit.
    if (block.layout()->lineCount() == 0)
        return;
    _edited_block = block.blockNumber();
    _edited_height = blockBoundingRect(block).height();
}

QRectF LineRepaintLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid())
        return QRectF();
    if (block == _being_formatted && block.layout()->lineCount() == 0)
        return QRectF();
    // Every layout of a line starts here.
    _glyphs.laying_out(block);
    if (block.layout()->lineCount() == 0)
        lay_out(block);
    else if (_width.measured(block))
        announce_size();
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

QSizeF LineRepaintLayout::documentSize() const
{
    qreal width = _width.width();
    // Wrapped lines fit the width Qt gave them, yet one can overshoot it by
    // a fraction of a pixel: a scrollbar with nothing to scroll.
    if (document()->defaultTextOption().wrapMode() != QTextOption::NoWrap && _given_width > 0)
        width = qMin(width, _given_width);
    return QSizeF(width, document()->lineCount());
}

void LineRepaintLayout::lay_out(const QTextBlock &block) const
{
    // Qt's own layout of a line, up to its search for the widest line.
    const QTextDocument *doc = document();
    const qreal margin = doc->documentMargin();
    QTextLayout *layout = block.layout();
    const QTextOption option = doc->defaultTextOption();
    layout->setTextOption(option);
    int extra_margin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extra_margin += QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    // The width Qt was given for the lines (its widest line's, if wider,
    // only where the document is one line long). Qt clears every line when
    // it is given a new one or the lines start or stop wrapping: a line's
    // old width must not stay, as a far line's unwrapped width would once
    // lines wrap.
    qreal available = frameBoundingRect(nullptr).width();
    if (available != _given_width || option.wrapMode() != _given_wrap) {
        _given_width = available;
        _given_wrap = option.wrapMode();
        _width.lines_laid_out_anew();
    }
    if (available <= 0)
        available = qreal(INT_MAX);
    available -= 2 * margin + extra_margin;
    qreal height = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout->endLayout();

    const int lines_before = doc->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    const bool more_or_fewer_lines = doc->lineCount() != lines_before;
    if (_width.laid_out(block) || more_or_fewer_lines)
        announce_size();
}

void LineRepaintLayout::announce_size() const
{
    // The view answers by measuring its last lines, which may lay lines out
    // and change the size again: that is told once the answer is done.
    if (_announcing) {
        _announce_again = true;
        return;
    }
    const QScopedValueRollback<bool> announcing(_announcing, true);
    auto *self = const_cast<LineRepaintLayout *>(this);
    do {
        _announce_again = false;
        Q_EMIT self->documentSizeChanged(documentSize());
    } while (_announce_again);
}

void LineRepaintLayout::set_line_being_formatted(const QTextBlock &block)
{
    _being_formatted = block;
}

void LineRepaintLayout::documentChanged(int from, int chars_removed, int chars_added)
{
    if (_glyphs.releasing())
        return;
    const int edited = _edited_block;
    _edited_block = -1;
    QTextDocument *doc = document();
    const bool same_line_count = doc->blockCount() == _block_count;
    if (same_line_count) {
        // An edit within one line, whether or not it was laid out before.
        const QTextBlock first = doc->findBlock(from);
        if (first == doc->findBlock(from + chars_added)) {
            _glyphs.editing(first);
            if (_text_arriving) {
                // Nothing else is kept for such a change: the count of
                // lines stands, and laying the line out later updates the
                // document's width.
                QTextBlock(first).clearLayout();
                Q_EMIT update();
                return;
            }
        }
    }
    if (edited >= 0 && same_line_count && only_edited_line_changed(edited, from, chars_removed, chars_added)) {
        lay_out_again(doc->findBlockByNumber(edited), _edited_height);
        return;
    }
    hand_over(from, chars_removed, chars_added);
}

void LineRepaintLayout::hand_over(int from, int chars_removed, int chars_added)
{
    QTextDocument *doc = document();
    const int lines = doc->blockCount();
    const int added_lines = lines - _block_count;
    _block_count = lines;
    // The lines Qt takes a change to reach.
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(qMax(0, from + chars_removed + chars_added - 1));
    const bool narrowed =
        _width.lines_changed(first.blockNumber(), last.isValid() ? last.blockNumber() : lines - 1, added_lines);
    if (lines == 1)
        _width.one_line_left(doc->firstBlock());
    if (first.isValid() && first == last && added_lines == 0) {
        // Qt would lay the line out itself, and measure every line when its
        // widest one narrowed.
        lay_out_again(first, first.layout()->lineCount() > 0 ? blockBoundingRect(first).height() : -1);
    } else {
        QPlainTextDocumentLayout::documentChanged(from, chars_removed, chars_added);
    }
    // Qt tells a new size only with a new count of lines.
    if (narrowed)
        announce_size();
}

void LineRepaintLayout::lay_out_again(QTextBlock block, qreal height_before)
{
    // Laying out a line without lines is what blockBoundingRect does. Only
    // that line is repainted when it keeps its height (unknown when it had
    // no lines) and the document its count of lines.
    const QTextDocument *doc = document();
    const int lines_before = doc->lineCount();
    block.clearLayout();
    const qreal height = blockBoundingRect(block).height();
    if (doc->lineCount() == lines_before && (height_before < 0 || height == height_before))
        Q_EMIT updateBlock(block);
    else
        Q_EMIT update(everything(*doc));  // the new count of lines is told
}

bool LineRepaintLayout::only_edited_line_changed(int edited, int from, int chars_removed, int chars_added) const
{
    // The document merges the edit with the re-formatting of lines into one
    // range, not always exactly; a line whose formats changed has lost its
    // laid-out lines, one left alone keeps them.
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(from + qMax(chars_removed, chars_added));
    bool edited_in_range = false;
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next()) {
        if (block.blockNumber() == edited)
            edited_in_range = true;
        else if (block.layout()->lineCount() == 0)
            return false;
        if (block == last)
            break;
    }
    return edited_in_range;
}
