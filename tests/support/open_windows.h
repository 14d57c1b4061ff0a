#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

// The editor's own windows as the user sees them: by their titles.
namespace open_windows {

// How many shown top-level windows carry `title`.
inline int titled(const QString &title)
{
    int count = 0;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == title)
            ++count;
    }
    return count;
}

}  // namespace open_windows
