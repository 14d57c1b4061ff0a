#include "view/line_repaint_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

LineRepaintLayout::LineRepaintLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document),
      _block_count(document->blockCount()),
      _glyphs(*document)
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
    if (block == _being_formatted && block.layout()->lineCount() == 0)
        return QRectF();
    // Every layout of a line starts here, before Qt lays it out.
    _glyphs.laying_out(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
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
                // Qt keeps nothing else for such a change: its count of
                // lines stands, and laying the line out later updates the
                // document's width.
                QTextBlock(first).clearLayout();
                Q_EMIT update();
                return;
            }
        }
    }
    if (edited >= 0 && same_line_count && only_edited_line_changed(edited, from, chars_removed, chars_added)) {
        QTextBlock block = doc->findBlockByNumber(edited);
        // Laying out a line without lines is what blockBoundingRect does.
        block.clearLayout();
        if (blockBoundingRect(block).height() == _edited_height) {
            Q_EMIT updateBlock(block);
            return;
        }
        block.clearLayout();
    }
    _block_count = doc->blockCount();
    QPlainTextDocumentLayout::documentChanged(from, chars_removed, chars_added);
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
