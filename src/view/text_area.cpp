#include "view/text_area.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>

#include "highlight/selection_overlay.h"
#include "text/plain_text.h"
#include "view/line_repaint_layout.h"
#include "view/wrap_white_space.h"

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new LineRepaintLayout(document));
    setDocument(document);
    // The input method's candidate window follows the cursor also when the
    // view scrolls under it.
    auto follow = [] { QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle); };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, follow);
    // Its line and the lines beside it, repainted at each key and blink,
    // keep their glyphs.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { line_layout().cursor_in(textCursor().block()); });
    // A kept selection lasts until the cursor moves or a selection is made.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextArea::drop_kept_selection);
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (textCursor().hasSelection())
            drop_kept_selection();
    });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TextArea::keep_horizontal_range);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (_before_paint && !_placing_view)
            _before_paint(first_visible_block_number(), last_visible_block_number());
    });
}

QMimeData *TextArea::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(plain_text::with_line_feeds(selection().selectedText()));
    return data;
}

void TextArea::move_cursor_keeping_selection(int position)
{
    QTextCursor cursor = textCursor();
    // A second jump keeps what the first one kept.
    const QTextCursor kept = cursor.hasSelection() ? cursor : _kept_selection;
    cursor.setPosition(position);
    setTextCursor(cursor);
    // After the move, whose signals drop any kept selection.
    _kept_selection = kept;
    viewport()->update();
}

TextArea::ViewTop TextArea::view_top() const
{
    const QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return {};
    return {block.blockNumber(), std::max(verticalScrollBar()->value() - block.firstLineNumber(), 0)};
}

void TextArea::place_cursor(int position, ViewTop top)
{
    show_after(top, [this, position] {
        drop_kept_selection();
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    });
}

void TextArea::set_wrapping(bool on)
{
    show_after({first_visible_block_number(), 0}, [this, on] { setLineWrapMode(on ? WidgetWidth : NoWrap); });
}

void TextArea::show_after(ViewTop top, const std::function<void()> &change)
{
    const int horizontal = horizontalScrollBar()->value();
    {
        // Qt scrolls to the cursor on the way (on a whole-file command, to
        // the end of the file, whose lines would all be coloured first).
        const QScopedValueRollback<bool> placing(_placing_view, true);
        change();
        const QTextBlock block = document()->findBlockByNumber(top.block);
        verticalScrollBar()->setValue(block.isValid() ? block.firstLineNumber() + top.display_line : 0);
        horizontalScrollBar()->setValue(horizontal);
    }
    if (_before_paint)
        _before_paint(first_visible_block_number(), last_visible_block_number());
}

QTextCursor TextArea::selection() const
{
    return keeps_a_selection() ? _kept_selection : textCursor();
}

void TextArea::copy_selection()
{
    if (!keeps_a_selection()) {
        copy();
        return;
    }
    QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TextArea::cut_selection()
{
    if (keeps_a_selection()) {
        copy_selection();
        QTextCursor kept = _kept_selection;
        drop_kept_selection();
        kept.removeSelectedText();
    } else {
        cut();
    }
    // Qt's cut leaves the view where it was, which after a cut that ended far
    // to the right may show nothing of the cursor's line (Ctrl+X shows it).
    ensureCursorVisible();
}

void TextArea::keep_horizontal_range()
{
    // Qt's scrollbar update reads the content's width, then sets the
    // vertical range, which can move the view and lay a wider line out: the
    // range that line's width gave is then set back to the old one.
    QScrollBar *bar = horizontalScrollBar();
    const int widest =
        qMax(bar->minimum(), int(document()->documentLayout()->documentSize().width()) - viewport()->width());
    if (bar->maximum() != widest)
        bar->setMaximum(widest);
}

bool TextArea::keeps_a_selection() const
{
    return _kept_selection.hasSelection() && !textCursor().hasSelection();
}

void TextArea::drop_kept_selection()
{
    if (_kept_selection.isNull())
        return;
    _kept_selection = QTextCursor();
    viewport()->update();
}

void TextArea::mousePressEvent(QMouseEvent *event)
{
    drop_kept_selection();
    QPlainTextEdit::mousePressEvent(event);
}

void TextArea::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard too: Qt's menu acts on the cursor's own selection.
    drop_kept_selection();
    QPlainTextEdit::contextMenuEvent(event);
}

void TextArea::inputMethodEvent(QInputMethodEvent *event)
{
    // A composition shows in the cursor's line and shifts its columns: a kept
    // selection would be drawn beside its text.
    if (!event->preeditString().isEmpty())
        drop_kept_selection();
    const QTextBlock composing = textCursor().block();
    QPlainTextEdit::inputMethodEvent(event);
    if (!composing.isValid() || composing == textCursor().block())
        return;
    QTextLayout *layout = composing.layout();
    if (!layout || layout->preeditAreaText().isEmpty())
        return;
    layout->setPreeditArea(-1, QString());
    // Laid out and formatted again without it.
    document()->markContentsDirty(composing.position(), composing.length());
}

void TextArea::set_padding(int horizontal, int vertical)
{
    // The document margin pads all four sides alike; the viewport margins
    // add what the sides need beyond it.
    document()->setDocumentMargin(vertical);
    setViewportMargins(horizontal - vertical, 0, horizontal - vertical, 0);
}

void TextArea::set_selection_colours(const QColor &background, const QColor &foreground)
{
    _selection_background = background;
    _selection_foreground = foreground;
    viewport()->update();
}

void TextArea::set_cursor_colour(const QColor &colour)
{
    _cursor_colour = colour;
    viewport()->update();
}

void TextArea::set_before_paint(std::function<void(int, int)> hook)
{
    _before_paint = std::move(hook);
}

LineRepaintLayout &TextArea::line_layout() const
{
    return *qobject_cast<LineRepaintLayout *>(document()->documentLayout());
}

int TextArea::first_visible_block_number() const
{
    const QTextBlock block = firstVisibleBlock();
    return block.isValid() ? block.blockNumber() : 0;
}

int TextArea::last_visible_block_number() const
{
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return 0;
    const qreal height = viewport()->height();
    // The content's origin is the top of the first visible line. The
    // document's last line is never measured: measuring lays a line out,
    // and a line that is formatted next (a file just opened) would be laid
    // out again, a second for a line of ten million characters.
    qreal top = contentOffset().y();
    int last = block.blockNumber();
    while (block.isValid() && top <= height) {
        last = block.blockNumber();
        if (!block.next().isValid())
            break;
        top += blockBoundingRect(block).height();
        block = block.next();
    }
    return last;
}

QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // QPlainTextEdit answers in the viewport's coordinates, but the input
    // method reads the answer as this widget's: the viewport's left margin
    // would be left out and the candidate window stand beside the caret.
    const QPoint viewport_at = viewport()->pos();
    if (argument.userType() == QMetaType::QPointF)
        argument = argument.toPointF() - viewport_at;
    else if (argument.userType() == QMetaType::QPoint)
        argument = argument.toPoint() - viewport_at;
    const QVariant answer = QPlainTextEdit::inputMethodQuery(query, argument);
    switch (query) {
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return answer.toRectF().translated(viewport_at);
    default:
        return answer;
    }
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    // The Edit menu shows Ctrl+Y for redo; Qt's redo key on Linux is
    // Ctrl+Shift+Z only, so Ctrl+Y is taught here.
    if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier) {
        redo();
        event->accept();
        return;
    }
    if (keeps_a_selection()) {
        const bool copies = event->matches(QKeySequence::Copy);
        if (copies || event->matches(QKeySequence::Cut)) {
            if (copies)
                copy_selection();
            else
                cut_selection();
            event->accept();
            return;
        }
    }
    // Alt (or Meta) with a key types nothing, as in the classic text
    // widget: an Alt+F meant for a menu must not put an "f" into the file.
    // Ctrl+Alt stays input, being AltGr on some systems.
    const QString typed = event->text();
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !(event->modifiers() & Qt::ControlModifier)
        && !typed.isEmpty()
        && QChar::isPrint(typed.toUcs4().value(0))) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextArea::resizeEvent(QResizeEvent *event)
{
    const bool new_width = event->oldSize().width() != event->size().width();
    // Without wrapping the lines are laid out alike at any width (from the
    // left: the text area's direction is the text's), and the content is as
    // wide as its widest line, whatever the view's (LineRepaintLayout): Qt
    // would lay the whole document out again, giving every line a layout
    // object (a second and 380 MB for a file of 1.4 million lines).
    if (lineWrapMode() == NoWrap && _width_given && new_width) {
        // Qt relays the document out only when the width changed; the
        // scrollbars follow the new size either way.
        QResizeEvent same_width(event->size(), QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&same_width);
        return;
    }
    // The first width is given, whatever the wrap.
    _width_given = _width_given || new_width;
    QPlainTextEdit::resizeEvent(event);
}

// QPlainTextEdit's own painting, with two differences: the selection is
// drawn only where no tag sets the colour, and the cursor in the theme's
// colour instead of an inverted one.
void TextArea::paintEvent(QPaintEvent *event)
{
    if (_before_paint)
        _before_paint(first_visible_block_number(), last_visible_block_number());

    QPainter painter(viewport());
    QPointF offset(contentOffset());
    QRect exposed = event->rect();
    const QRect viewport_rect = viewport()->rect();
    const qreal maximum_width = document()->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    const int max_x = int(offset.x() + qMax(qreal(viewport_rect.width()), maximum_width)
                          - document()->documentMargin() + cursorWidth());
    exposed.setRight(qMin(exposed.right(), max_x));
    painter.setClipRect(exposed);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());
    const QTextCursor cursor = textCursor();
    const QTextCursor selected = selection();
    const int selection_start = selected.selectionStart();
    const int selection_end = selected.selectionEnd();
    const bool editable = !isReadOnly();

    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF rect = blockBoundingRect(block).translated(offset);
        QTextLayout *layout = block.layout();
        if (!block.isVisible()) {
            offset.ry() += rect.height();
            block = block.next();
            continue;
        }
        if (rect.bottom() >= exposed.top() && rect.top() <= exposed.bottom()) {
            const int block_start = block.position();
            const int block_length = block.length();
            QVector<QTextLayout::FormatRange> selections;
            if (selection_start < block_start + block_length && selection_end > block_start
                && selection_end > selection_start) {
                selections = selection_overlay(layout->formats(), qMax(0, selection_start - block_start),
                                               qMin(block_length, selection_end - block_start),
                                               _selection_background, _selection_foreground);
            }
            layout->draw(&painter, offset, selections, exposed);
            if (lineWrapMode() != NoWrap) {
                const QPointF at = offset + layout->position();
                for (const wrap_white_space::Cell &cell : wrap_white_space::cells(
                         block, exposed.top() - at.y(), exposed.bottom() - at.y(), layout->formats(), selections))
                    painter.fillRect(cell.rect.translated(at), cell.background);
            }

            const bool cursor_here = editable && context.cursorPosition >= block_start
                                     && context.cursorPosition < block_start + block_length;
            const bool preedit_cursor = editable && context.cursorPosition < -1
                                        && !layout->preeditAreaText().isEmpty();
            if (cursor_here || preedit_cursor) {
                int position = context.cursorPosition;
                if (position < -1)
                    position = layout->preeditAreaPosition() - (position + 2);
                else
                    position -= block_start;
                const QTextLine line = layout->lineForTextPosition(position);
                if (line.isValid()) {
                    const qreal x = line.cursorToX(position) + offset.x() + layout->position().x();
                    const qreal y = line.y() + offset.y() + layout->position().y();
                    painter.fillRect(QRectF(x, y, cursorWidth(), line.height()), _cursor_colour);
                }
            }
        }
        offset.ry() += rect.height();
        if (offset.y() > viewport_rect.height())
            break;
        block = block.next();
    }
}
