/*
 * Implements the editor's dialog interface with Qt's modal dialogs, translating its filters and
 * answers to and from Qt's forms. Each call blocks until the user is done; a cancelled path
 * request returns an empty string and a cancelled colour choice an invalid colour.
 */
#include "app/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

Dialogs::Answer QtDialogs::ask_yes_no_cancel(QWidget *owner, const QString &title, const QString &text)
{
    const auto button = QMessageBox::question(owner, title, text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box or pressing Escape counts as its Cancel button, so dismissing the question
    // is never taken for Yes or No.
    default:
        return Answer::Cancel;
    }
}

void QtDialogs::show_error(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox::critical(owner, title, text);
}

void QtDialogs::show_info(QWidget *owner, const QString &title, const QString &text)
{
    QMessageBox::information(owner, title, text);
}

QString QtDialogs::filter_text(const FileFilter &filter)
{
    // Both texts go in with one call, so a "%1" inside a description is not itself replaced.
    return QStringLiteral("%1 (%2)").arg(filter.description, filter.patterns.join(QLatin1Char(' ')));
}

QString QtDialogs::get_open_path(QWidget *owner, const QList<FileFilter> &filters)
{
    QStringList texts;
    for (const auto &filter : filters)
        texts << filter_text(filter);
    // An empty filter list gives an empty string here instead of an out-of-range access.
    QString selected = texts.value(0);
    return QFileDialog::getOpenFileName(owner, QString(), QString(), texts.join(QStringLiteral(";;")),
                                        &selected);
}

QString QtDialogs::get_save_path(QWidget *owner, const SaveRequest &request)
{
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QString suffix = request.default_extension;
    // A leading dot is dropped, so ".py" becomes "py"; a name typed without a suffix, such as
    // "notes", then comes back as "notes.py".
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    QStringList texts;
    for (const auto &filter : request.filters)
        texts << filter_text(filter);
    dialog.setNameFilters(texts);
    if (!texts.isEmpty())
        dialog.selectNameFilter(texts.first());
    dialog.selectFile(request.initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QColor QtDialogs::choose_color(QWidget *owner, const QString &title, const QColor &initial)
{
    // White is the chooser's own start; an invalid colour would start it at black.
    return QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), owner, title);
}
