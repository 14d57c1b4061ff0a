#include "files/input_block.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

InputBlock::InputBlock(QWidget *open_window)
    : _open_window(open_window)
{
    // Installed last, so it sees each event before the filters already there
    // (the application keys).
    qApp->installEventFilter(this);
}

bool InputBlock::inside_open_window(const QObject *watched) const
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    return _open_window && widget && widget->window() == _open_window;
}

bool InputBlock::eventFilter(QObject *watched, QEvent *event)
{
    // A window object passes each event on to its widgets, which are
    // filtered here in their turn.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (inside_open_window(watched))
            return false;
        // Claimed, so that no shortcut runs; the press that follows is dropped.
        event->accept();
        return true;
    case QEvent::Close:
        if (inside_open_window(watched))
            return false;
        event->ignore();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return !inside_open_window(watched);
    default:
        return false;
    }
}
