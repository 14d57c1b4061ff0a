#include "view/line_number_gutter.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

LineNumberGutter::LineNumberGutter(QPlainTextEdit *text_area, QWidget *parent)
    : QWidget(parent), _text_area(text_area)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The text area tells what it repaints or scrolls; the scrollbar covers
    // view moves that repaint nothing of the text area's own.
    connect(text_area, &QPlainTextEdit::updateRequest, this, &LineNumberGutter::_on_text_update);
    connect(text_area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    _update_width();
}

void LineNumberGutter::set_line_count(int count)
{
    const int line_count = std::max(1, count);
    if (line_count == _line_count)
        return;
    _line_count = line_count;
    _update_width();
    update();
}

void LineNumberGutter::rebuild()
{
    if (_text_area)
        set_line_count(_text_area->document()->blockCount());
}

int LineNumberGutter::width_in_chars_for(int line_count)
{
    const int digits = int(QString::number(std::max(0, line_count)).size());
    return std::max(min_width_chars, digits + 1);
}

int LineNumberGutter::width_in_pixels() const
{
    // A character of width is the advance of "0", as for any
    // width-in-characters of a font.
    const qreal char_width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    return int(std::ceil(width_in_chars() * char_width)) + 2 * inner_margin;
}

void LineNumberGutter::set_colors(const QColor &background, const QColor &foreground)
{
    _background = background;
    _foreground = foreground;
    update();
}

QSize LineNumberGutter::sizeHint() const
{
    return {width_in_pixels(), 0};
}

QSize LineNumberGutter::minimumSizeHint() const
{
    return sizeHint();
}

void LineNumberGutter::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, _background);

    // A paint of a band (a strip the window system exposed) draws only the
    // numbers reaching into it; the others stay as painted.
    QRectF text_band;
    const QVector<NumberBox> numbers = _visible_numbers(dirty, &text_band);
    for (auto it = _painted.begin(); it != _painted.end();) {
        if (it.value().bottom() > dirty.top() && it.value().top() < dirty.bottom() + 1)
            it = _painted.erase(it);
        else
            ++it;
    }
    painter.setClipRect(text_band.intersected(QRectF(dirty)));
    painter.setPen(_foreground);
    painter.setFont(font());
    for (const NumberBox &number : numbers) {
        painter.drawText(QPointF(number.box.left(), number.baseline), QString::number(number.number));
        _painted.insert(number.number, number.box);
    }
}

void LineNumberGutter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        _update_width();
        update();
    }
    QWidget::changeEvent(event);
}

QVector<LineNumberGutter::NumberBox> LineNumberGutter::_visible_numbers(const QRectF &dirty, QRectF *text_band) const
{
    QVector<NumberBox> numbers;
    *text_band = QRectF();
    if (!_text_area || _line_count < 1)
        return numbers;

    const int offset = _viewport_offset();
    const int viewport_height = _text_area->viewport()->height();
    // Numbers show only beside the viewport. The first line stands below the
    // top inner margin because the text area pads its first line alike; a
    // line scrolled half out at the top shows as much of its number as of
    // its text.
    *text_band = QRectF(0, offset, width(), viewport_height).intersected(QRectF(rect()));
    // Only the numbers that reach into the repainted area.
    const QRectF band = text_band->intersected(dirty);
    if (band.isEmpty())
        return numbers;

    const QFontMetricsF metrics(font());
    const qreal right = width() - inner_margin;
    const QAbstractTextDocumentLayout *layout = _text_area->document()->documentLayout();
    // The line at the top, as the text area finds it from its scrollbar: a
    // hit test at the top counts an input method's composition as text and
    // can land lines further down.
    const QTextDocument *document = _text_area->document();
    QTextBlock block = document->findBlockByLineNumber(_text_area->verticalScrollBar()->value());
    if (!block.isValid())
        return numbers;
    // The top of the first visible line is a whole pixel (the text area
    // scrolls by whole pixels); below it, the lines follow at their laid-out
    // heights, fractions included, as the text area paints them.
    qreal block_top = _top_in_viewport(block);
    for (; block.isValid() && block.blockNumber() < _line_count && block_top < viewport_height
           && block_top + offset < band.bottom();
         block = block.next()) {
        const qreal block_height = layout->blockBoundingRect(block).height();
        const QTextLine first_line = block.layout()->lineAt(0);
        if (block.isVisible() && first_line.isValid()) {
            const qreal top = block_top + first_line.y() + offset;
            if (top + first_line.height() > band.top() && top < band.bottom()) {
                const int number = block.blockNumber() + 1;
                const qreal digits_width = metrics.horizontalAdvance(QString::number(number));
                const QRectF box(right - digits_width, top, digits_width, first_line.height());
                numbers.append({number, box, top + first_line.ascent()});
            }
        }
        block_top += block_height;
    }
    return numbers;
}

qreal LineNumberGutter::_top_in_viewport(const QTextBlock &block) const
{
    // A composition at the start of the line puts the cursor there inside
    // it, maybe on a later display line: the line before, which holds none,
    // is measured instead.
    const QTextLayout *layout = block.layout();
    const QTextBlock before = block.previous();
    if (layout->preeditAreaPosition() == 0 && !layout->preeditAreaText().isEmpty() && before.isValid()) {
        return _top_in_viewport(before) + _text_area->document()->documentLayout()->blockBoundingRect(before).height();
    }
    return _text_area->cursorRect(QTextCursor(block)).top() - layout->lineAt(0).y();
}

int LineNumberGutter::_viewport_offset() const
{
    const QWidget *viewport = _text_area->viewport();
    if (viewport->window() == window())
        return viewport->mapTo(window(), QPoint()).y() - mapTo(window(), QPoint()).y();
    return mapFromGlobal(viewport->mapToGlobal(QPoint())).y();
}

void LineNumberGutter::_update_width()
{
    const int pixels = width_in_pixels();
    if (minimumWidth() == pixels && maximumWidth() == pixels)
        return;
    setFixedWidth(pixels);
    // The text area beside takes its new width now rather than at the next
    // turn of the event loop: Qt's plain-text layout lays out every line
    // again when its width changes, a layout object for each, which costs
    // hundreds of bytes a line when a whole file has gone in meanwhile.
    if (QWidget *frame = parentWidget(); frame && frame->layout())
        frame->layout()->activate();
}

void LineNumberGutter::_on_text_update(const QRect &rect, int dy)
{
    // The text area repaints part of itself only when its lines stay where
    // they stood (a typed character, the cursor's blink, a selection): a
    // line that changes height repaints it whole, and a new line count
    // repaints the gutter (set_line_count). Beside such a part no number
    // changes, and nothing is painted.
    if (dy != 0 || rect.contains(_text_area->viewport()->rect()))
        update();
}
