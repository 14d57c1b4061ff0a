/*
 * Checks for an override cursor before handing each of four dialog calls on to the scripted base,
 * which records and answers it.
 */
#include "support/cursor_noting_dialogs.h"

#include <QGuiApplication>

void CursorNotingDialogs::note()
{
    // The comparison adds 1 when an override cursor is set, whatever its shape, and 0 when
    // overrideCursor() returns null.
    shown_while_busy += QGuiApplication::overrideCursor() != nullptr;
}

Dialogs::Answer CursorNotingDialogs::ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text)
{
    note();
    return ScriptedDialogs::ask_yes_no_cancel(owner, title, text);
}

void CursorNotingDialogs::show_error(QWidget *owner, const QString &title, const QString &text)
{
    note();
    ScriptedDialogs::show_error(owner, title, text);
}

QString CursorNotingDialogs::get_open_path(QWidget *owner, const QList<FileFilter> &filters)
{
    note();
    return ScriptedDialogs::get_open_path(owner, filters);
}

QString CursorNotingDialogs::get_save_path(QWidget *owner, const SaveRequest &request)
{
    note();
    return ScriptedDialogs::get_save_path(owner, request);
}
