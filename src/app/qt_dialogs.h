#pragma once

#include "text/dialogs.h"

// Dialogs on Qt's standard message boxes, file dialogs and colour chooser.
class QtDialogs : public Dialogs
{
public:
    Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) override;
    void show_error(QWidget *owner, const QString &title, const QString &text) override;
    void show_info(QWidget *owner, const QString &title, const QString &text) override;
    QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) override;
    QString get_save_path(QWidget *owner, const SaveRequest &request) override;
    QColor choose_color(QWidget *owner, const QString &title, const QColor &initial) override;

    // "Python files (*.py)": the form QFileDialog takes a filter in.
    static QString filter_text(const FileFilter &filter);
};
