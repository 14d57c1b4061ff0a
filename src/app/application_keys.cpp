#include "app/application_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

ApplicationKeys::ApplicationKeys(QWidget *main_window, QObject *parent)
    : QObject(parent),
      _main_window(main_window)
{
    qApp->installEventFilter(this);
}

void ApplicationKeys::bind(const QKeySequence &key, QAction *action)
{
    _actions.insert(key, action);
}

void ApplicationKeys::add_window(QWidget *window)
{
    if (_windows.contains(window))
        return;
    _windows.insert(window);
    connect(window, &QObject::destroyed, this, [this, window] { _windows.remove(window); });
}

bool ApplicationKeys::acts_in(const QWidget *widget) const
{
    const QWidget *window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window == _main_window || _windows.contains(window);
}

QAction *ApplicationKeys::action_for(const QKeyEvent *event) const
{
    return _actions.value(QKeySequence(int(event->modifiers()) | event->key()));
}

bool ApplicationKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride)
        return false;
    // A key reaches the window object first and then its widget: act on the
    // widget only, once.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QAction *action = action_for(key);
    if (!action || !acts_in(widget))
        return false;
    // Accepting the override claims the key before any shortcut and before
    // the focused widget's own use of it (a line edit's Ctrl+A); the press
    // that follows runs the entry.
    key->accept();
    if (press)
        action->trigger();
    return true;
}
