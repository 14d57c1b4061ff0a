/*
 * Answers dialog calls at once, without showing a window. Each call appends a record to shown, and
 * those that need a reply take the next one from their own queue. Path and colour requests also
 * keep their arguments in separate lists. Replies must be queued before they are taken, or the
 * call returns as if cancelled.
 */
#include "support/scripted_dialogs.h"

Dialogs::Answer ScriptedDialogs::ask_yes_no_cancel(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("question"), title, text});
    // The hook runs after the question is recorded and before its answer is taken, so it can still
    // queue that answer.
    if (during_question)
        during_question();
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

void ScriptedDialogs::show_error(QWidget *owner, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("error"), title, text, owner});
}

void ScriptedDialogs::show_info(QWidget *, const QString &title, const QString &text)
{
    shown.append({QStringLiteral("info"), title, text});
}

QString ScriptedDialogs::get_open_path(QWidget *, const QList<FileFilter> &filters)
{
    shown.append({QStringLiteral("open"), QString(), QString()});
    open_requests.append(filters);
    return open_paths.isEmpty() ? QString() : open_paths.dequeue();
}

QString ScriptedDialogs::get_save_path(QWidget *, const SaveRequest &request)
{
    shown.append({QStringLiteral("save"), request.title, request.initial_name});
    save_requests.append(request);
    return save_paths.isEmpty() ? QString() : save_paths.dequeue();
}

QColor ScriptedDialogs::choose_color(QWidget *owner, const QString &title, const QColor &initial)
{
    shown.append({QStringLiteral("color"), title, QString(), owner});
    color_initials.append(initial);
    return colors.isEmpty() ? QColor() : colors.dequeue();
}

QString ScriptedDialogs::kinds() const
{
    QStringList list;
    for (const auto &s : shown)
        list << s.kind;
    return list.join(QLatin1Char(','));
}

int ScriptedDialogs::count(const QString &kind) const
{
    int n = 0;
    for (const auto &s : shown)
        n += s.kind == kind;
    return n;
}
