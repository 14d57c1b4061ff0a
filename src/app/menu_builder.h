#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class ApplicationKeys;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Builds drop-down menus entry by entry. An entry's accelerator text is
// either a real application-wide key (it acts in every window of the
// editor) or a text that is only shown, the key being the text area's own.
class MenuBuilder
{
public:
    // Entries with a real key are bound through `keys`.
    MenuBuilder(QMenuBar *bar, ApplicationKeys &keys);

    QMenu *begin_menu(const QString &title);
    QAction *add_command(const QString &label, const std::function<void()> &action);
    // Shows `accelerator_text` next to the label without binding a key.
    QAction *add_command_showing(const QString &label, const QString &accelerator_text,
                                 const std::function<void()> &action);
    // Binds `key` in every window of the editor and shows it.
    QAction *add_command_with_key(const QString &label, const QKeySequence &key,
                                  const std::function<void()> &action);
    // A check item: its mark flips first, then the action runs.
    QAction *add_check_item(const QString &label, const std::function<void()> &action);
    void add_separator();

    // The label and the accelerator text as the user sees them.
    static QString label_of(const QAction *action);
    static QString accelerator_text_of(const QAction *action);

private:
    QAction *add(const QString &text, const std::function<void()> &action);

    QMenuBar *_bar;
    ApplicationKeys &_keys;
    QMenu *_menu = nullptr;
};
