#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QWidget>
#include <functional>

#include "text/dialogs.h"

// A Dialogs fake for tests: records every dialog the editor asked for and
// answers from prepared queues. An empty queue answers Cancel / cancelled.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind;  // "question", "error", "info", "open", "save", "color"
        QString title;
        QString text;
        QPointer<QWidget> owner = nullptr;  // the window named as the dialog's owner
    };

    QQueue<Answer> answers;
    QQueue<QString> open_paths;
    QQueue<QString> save_paths;
    QQueue<QColor> colors;
    // Runs while a question is "open", as a user could act in a nested loop.
    std::function<void()> during_question;

    QList<Shown> shown;
    QList<QList<FileFilter>> open_requests;
    QList<SaveRequest> save_requests;
    // The initial colour of each colour chooser (invalid: none given).
    QList<QColor> color_initials;

    Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) override;
    void show_error(QWidget *owner, const QString &title, const QString &text) override;
    void show_info(QWidget *owner, const QString &title, const QString &text) override;
    QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) override;
    QString get_save_path(QWidget *owner, const SaveRequest &request) override;
    QColor choose_color(QWidget *owner, const QString &title, const QColor &initial) override;

    // Kinds of everything shown so far, in order ("question,save,error").
    QString kinds() const;
    int count(const QString &kind) const;
};
