#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The standard dialogs the editor uses. The real implementation shows Qt's
// dialogs; tests put a scripted fake in its place.
class Dialogs
{
public:
    enum class Answer { Yes, No, Cancel };

    struct FileFilter
    {
        QString description;
        QStringList patterns;  // "*.py", "*"
    };

    struct SaveRequest
    {
        QString title;
        QString default_extension;  // with its dot: ".py"
        QString initial_name;
        QList<FileFilter> filters;
    };

    virtual ~Dialogs() = default;

    // Yes/no/cancel question with a question icon, Yes as the default.
    // Closing the box without an answer gives Cancel.
    virtual Answer ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text) = 0;
    virtual void show_error(QWidget *owner, const QString &title, const QString &text) = 0;
    virtual void show_info(QWidget *owner, const QString &title, const QString &text) = 0;
    // The chosen path, or an empty string when cancelled. The first filter is selected.
    virtual QString get_open_path(QWidget *owner, const QList<FileFilter> &filters) = 0;
    // The chosen path, or an empty string when cancelled. Asks before replacing a file.
    virtual QString get_save_path(QWidget *owner, const SaveRequest &request) = 0;
    // The chosen colour, or an invalid QColor when cancelled. The chooser
    // starts from `initial`, or from its own default when that is invalid.
    virtual QColor choose_color(QWidget *owner, const QString &title, const QColor &initial) = 0;
};
