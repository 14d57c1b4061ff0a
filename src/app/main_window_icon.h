#pragma once

#include <QObject>

class QImage;
class QWidget;

// The icon is the main window's own, not a default for the editor's other
// windows. Qt shows a parent's icon on a window that has none of its own,
// and every other window of the editor is owned by the main window: each
// window is therefore given an empty icon of its own when it is first
// polished, which Qt does before the window is mapped.
class MainWindowIcon : public QObject
{
public:
    // Sets `picture` as `main_window`'s icon; lives as long as the window.
    MainWindowIcon(QWidget &main_window, const QImage &picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &_main_window;
};
