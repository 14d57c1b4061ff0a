/*
 * Gives the main window its picture and, through an application-wide event filter, blanks the icon
 * of other windows as they are polished.
 */
#include "app/main_window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

MainWindowIcon::MainWindowIcon(QWidget &main_window, const QImage &picture)
    : QObject(&main_window),
      _main_window(main_window)
{
    main_window.setWindowIcon(QIcon(QPixmap::fromImage(picture)));
    // Windows are polished through the application, whoever owns them.
    qApp->installEventFilter(this);
}

bool MainWindowIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    // Child widgets are passed over, and a window already given a non-null icon carries the
    // attribute and keeps it.
    if (window->isWindow() && window != &_main_window && !window->testAttribute(Qt::WA_SetWindowIcon))
        window->setWindowIcon(QIcon());
    return false;
}
