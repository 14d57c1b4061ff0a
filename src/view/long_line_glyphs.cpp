#include "view/long_line_glyphs.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

LongLineGlyphs::LongLineGlyphs(QTextDocument &document)
    : _document(document)
{
}

bool LongLineGlyphs::is_long(const QTextBlock &block)
{
    return block.isValid() && block.length() - 1 > min_length;
}

void LongLineGlyphs::laying_out(const QTextBlock &block)
{
    if (!is_long(block) || block.layout()->cacheEnabled())
        return;
    // A line deleted since it was kept holds nothing any more.
    _kept.erase(std::remove_if(_kept.begin(), _kept.end(), [](const QTextBlock &kept) { return !kept.isValid(); }),
                _kept.end());
    if (_kept.size() < max_lines)
        keep(block);
}

void LongLineGlyphs::editing(const QTextBlock &block)
{
    if (!is_long(block))
        return;
    const int at = _kept.indexOf(block);
    if (at >= 0 && block.layout()->cacheEnabled()) {
        _kept.move(at, _kept.size() - 1);
        return;
    }
    if (at >= 0)
        _kept.remove(at);
    while (_kept.size() >= max_lines)
        release(_kept.takeFirst());
    keep(block);
}

void LongLineGlyphs::keep(const QTextBlock &block)
{
    block.layout()->setCacheEnabled(true);
    _kept.append(block);
}

void LongLineGlyphs::release(const QTextBlock &block)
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
