#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAction;
class QKeyEvent;
class QWidget;

// The application-wide keys. Each key triggers its menu entry, acting on the
// main document, from the main window and from every window of the editor's
// own, modal ones included. Qt's shortcuts stop at a modal window, so the
// keys are taken from the key events themselves by an application event
// filter. Windows that are not the editor's own (the platform's standard
// dialogs: file dialogs, message boxes, the colour chooser) keep their keys,
// so a window counts only once it has been registered.
class ApplicationKeys : public QObject
{
    Q_OBJECT

public:
    // `main_window` is always one of the editor's windows.
    ApplicationKeys(QWidget *main_window, QObject *parent);

    // Pressing `key` in a window of the editor triggers `action` once.
    void bind(const QKeySequence &key, QAction *action);

    // Makes `window` one of the editor's own windows, whether it is shown
    // modal, run by exec() or not modal at all. A popup (a menu, a palette
    // popup) counts as the window it pops up from. The registration ends
    // with the window.
    void add_window(QWidget *window);

    // True when the application keys act while `widget` has the focus.
    bool acts_in(const QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *action_for(const QKeyEvent *event) const;

    QWidget *_main_window;
    QHash<QKeySequence, QPointer<QAction>> _actions;
    QSet<const QWidget *> _windows;
};
