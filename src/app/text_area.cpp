#include "app/text_area.h"

#include <QKeyEvent>

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TextArea::set_padding(int horizontal, int vertical)
{
    // The document margin pads all four sides alike; the viewport margins
    // add what the sides need beyond it.
    document()->setDocumentMargin(vertical);
    setViewportMargins(horizontal - vertical, 0, horizontal - vertical, 0);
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
    QPlainTextEdit::keyPressEvent(event);
}
