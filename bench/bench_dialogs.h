#pragma once

#include <QString>

#include "text/dialogs.h"

// The dialogs of a benchmark run: the open dialog "chooses" the file the
// benchmark asks for, a question about unsaved changes discards them, and
// messages are kept instead of shown.
class BenchDialogs : public Dialogs
{
public:
    // The path the next open dialog returns (once).
    void choose_next(const QString &path) { _next_open_path = path; }
    // The last error or information text the editor showed; cleared by take.
    QString take_last_message();

    Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) override;
    void show_error(QWidget *owner, const QString &title, const QString &text) override;
    void show_info(QWidget *owner, const QString &title, const QString &text) override;
    QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) override;
    QString get_save_path(QWidget *owner, const SaveRequest &request) override;
    QColor choose_color(QWidget *owner, const QString &title, const QColor &initial) override;

private:
    QString _next_open_path;
    QString _last_message;
};
