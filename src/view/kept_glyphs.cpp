#include "view/kept_glyphs.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

KeptGlyphs::KeptGlyphs(QTextDocument &document)
    : _document(document)
{
}

bool KeptGlyphs::is_long(const QTextBlock &block)
{
    return block.isValid() && block.length() - 1 > min_length;
}

void KeptGlyphs::laying_out(const QTextBlock &block)
{
    if (!is_long(block) || block.layout()->cacheEnabled())
        return;
    // A line deleted since it was kept holds nothing any more.
    _long.erase(std::remove_if(_long.begin(), _long.end(), [](const QTextBlock &kept) { return !kept.isValid(); }),
                _long.end());
    if (_long.size() < max_long_lines)
        keep_long(block);
}

void KeptGlyphs::editing(const QTextBlock &block)
{
    if (!is_long(block))
        return;
    const int at = _long.indexOf(block);
    if (at >= 0 && block.layout()->cacheEnabled()) {
        _long.move(at, _long.size() - 1);
        return;
    }
    if (at >= 0)
        _long.remove(at);
    while (_long.size() >= max_long_lines)
        release(_long.takeFirst());
    keep_long(block);
}

void KeptGlyphs::cursor_in(const QTextBlock &block)
{
    QVector<QTextBlock> near;
    for (const QTextBlock &line : {block.previous(), block, block.next()}) {
        if (line.isValid() && !is_long(line))
            near.append(line);
    }
    if (near == _near_cursor)
        return;
    for (const QTextBlock &line : qAsConst(_near_cursor)) {
        if (!near.contains(line) && !_long.contains(line))
            release(line);
    }
    _near_cursor = near;
    for (const QTextBlock &line : qAsConst(_near_cursor))
        keep_near_cursor(line);
}

void KeptGlyphs::keep_long(const QTextBlock &block)
{
    block.layout()->setCacheEnabled(true);
    _long.append(block);
}

void KeptGlyphs::keep_near_cursor(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    if (layout->cacheEnabled())
        return;
    layout->setCacheEnabled(true);
    // Laid out before, its glyphs are gone: it is laid out again, keeping
    // them, when next measured or painted.
    if (layout->lineCount() > 0)
        layout->clearLayout();
}

void KeptGlyphs::release(const QTextBlock &block)
{
    if (!block.isValid())
        return;
    QTextLayout *layout = block.layout();
    if (!layout->cacheEnabled())
        return;
    layout->setCacheEnabled(false);
    // The glyphs go only when the layout's engine starts afresh, which
    // setting its formats does (setting none when it has none does nothing,
    // hence the empty range first). The layout loses its lines with them;
    // the change note is handed to the document layout at once, which lays
    // the line out again only when it is next needed.
    const QScopedValueRollback<bool> releasing(_releasing, true);
    const QVector<QTextLayout::FormatRange> formats = layout->formats();
    if (formats.isEmpty())
        layout->setFormats({QTextLayout::FormatRange{0, 0, QTextCharFormat()}});
    layout->setFormats(formats);
    _document.markContentsDirty(block.position(), block.length());
}
