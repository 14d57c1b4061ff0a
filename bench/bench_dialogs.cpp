/*
 * Answers the editor's dialog requests from a stored path or with fixed replies and opens no
 * window, so a run never waits for a person.
 */
#include "bench_dialogs.h"

#include <utility>

QString BenchDialogs::take_last_message()
{
    return std::exchange(_last_message, QString());
}

Dialogs::Answer BenchDialogs::ask_yes_no_cancel(QWidget *, const QString &, const QString &)
{
    return Answer::No;  // do not save: the benchmark's edits are thrown away
}

void BenchDialogs::show_error(QWidget *, const QString &title, const QString &text)
{
    _last_message = title + QStringLiteral(": ") + text;
}

void BenchDialogs::show_info(QWidget *, const QString &title, const QString &text)
{
    _last_message = title + QStringLiteral(": ") + text;
}

QString BenchDialogs::get_open_path(QWidget *, const QList<FileFilter> &)
{
    // The path is emptied as it is handed out: a second request without another choose_next gets a
    // null string.
    return std::exchange(_next_open_path, QString());
}

QString BenchDialogs::get_save_path(QWidget *, const SaveRequest &)
{
    return QString();
}

QColor BenchDialogs::choose_color(QWidget *, const QString &, const QColor &)
{
    return QColor();
}
