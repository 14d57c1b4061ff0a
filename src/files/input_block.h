#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While alive, the user's input to the application is dropped, except in
// one window (a progress dialog with a Cancel button): keys (before any
// shortcut or application key sees them), mouse buttons, the wheel, drops,
// context menus and requests to close a window. A long step that keeps the
// event loop running thus stays the only thing that changes the document.
class InputBlock : public QObject
{
public:
    // `open_window`, when not null, keeps its input.
    explicit InputBlock(QWidget *open_window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inside_open_window(const QObject *watched) const;

    QPointer<QWidget> _open_window;
};
