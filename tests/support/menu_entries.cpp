/*
 * Looks up a menu by its title in the menu bar, then an entry in it by label, giving null when
 * either is missing.
 */
#include "support/menu_entries.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/menu_builder.h"

namespace menu_entries {

QMenu *menu(const QMainWindow *root, const QString &title)
{
    for (QAction *action : root->menuBar()->actions()) {
        // Titles match exactly, including any & mnemonic marker; actions that open no menu are
        // passed over.
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

QAction *action(const QMainWindow *root, const QString &title, const QString &label)
{
    const QMenu *found = menu(root, title);
    if (!found)
        return nullptr;
    for (QAction *action : found->actions()) {
        if (!action->isSeparator() && MenuBuilder::label_of(action) == label)
            return action;
    }
    return nullptr;
}

}  // namespace menu_entries
