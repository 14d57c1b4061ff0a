#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// Menu entries found as the user finds them: by the menu's title and the
// entry's label.
namespace menu_entries {

// The menu bar's menu titled `title`, or null.
QMenu *menu(const QMainWindow *root, const QString &title);

// The entry labelled `label` in the menu titled `title`, or null.
QAction *action(const QMainWindow *root, const QString &title, const QString &label);

}  // namespace menu_entries
