#pragma once

#include "support/scripted_dialogs.h"

// Scripted dialogs that also note whether the busy cursor was up when each
// dialog came: a dialog must never appear under a busy cursor.
class CursorNotingDialogs : public ScriptedDialogs
{
public:
    int shown_while_busy = 0;

    Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) override;
    void show_error(QWidget *owner, const QString &title, const QString &text) override;
    QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) override;
    QString get_save_path(QWidget *owner, const SaveRequest &request) override;

private:
    void note();
};
