#include "app/menu_builder.h"

#include "app/application_keys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuBuilder::MenuBuilder(QMenuBar *bar, ApplicationKeys &keys)
    : _bar(bar),
      _keys(keys)
{
}

QMenu *MenuBuilder::begin_menu(const QString &title)
{
    _menu = _bar->addMenu(title);
    _menu->setTearOffEnabled(false);
    return _menu;
}

QAction *MenuBuilder::add(const QString &text, const std::function<void()> &action)
{
    QAction *entry = _menu->addAction(text);
    QObject::connect(entry, &QAction::triggered, _menu, [action] { action(); });
    return entry;
}

QAction *MenuBuilder::add_command(const QString &label, const std::function<void()> &action)
{
    return add(label, action);
}

QAction *MenuBuilder::add_command_showing(const QString &label, const QString &accelerator_text,
                                          const std::function<void()> &action)
{
    // Qt shows the text after a tab as the entry's shortcut column.
    return add(label + QLatin1Char('\t') + accelerator_text, action);
}

QAction *MenuBuilder::add_command_with_key(const QString &label, const QKeySequence &key,
                                           const std::function<void()> &action)
{
    // The entry gets no shortcut of Qt's: the key is the application keys'
    // alone, so that it fires once, and also inside modal windows.
    QAction *entry = add_command_showing(label, key.toString(QKeySequence::NativeText), action);
    _keys.bind(key, entry);
    return entry;
}

QAction *MenuBuilder::add_check_item(const QString &label, const std::function<void()> &action)
{
    QAction *entry = add(label, action);
    entry->setCheckable(true);
    entry->setChecked(false);
    return entry;
}

void MenuBuilder::add_separator()
{
    _menu->addSeparator();
}

QString MenuBuilder::label_of(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0);
}

QString MenuBuilder::accelerator_text_of(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 1);
}
