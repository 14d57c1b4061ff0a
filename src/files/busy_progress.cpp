/*
 * Turns fractions into steps of an application-modal progress dialog and runs the event loop at
 * each report, which is when a click on Cancel gets through.
 */
#include "files/busy_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include "files/input_block.h"

BusyProgress::BusyProgress(QWidget *owner, const QString &title, const QString &label, Cancel cancel,
                           int show_after_ms)
    : _dialog(std::make_unique<QProgressDialog>(label, QString(), 0, steps, owner))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    _dialog->setWindowTitle(title);
    if (cancel == Cancel::Offered)
        _dialog->setCancelButtonText(QStringLiteral("キャンセル"));
    else
        _dialog->setCancelButton(nullptr);
    _dialog->setWindowModality(Qt::ApplicationModal);
    _dialog->setMinimumDuration(show_after_ms);
    // Otherwise the dialog would reset and hide at the last step, though the caller may still be
    // working and report 1.0 again.
    _dialog->setAutoClose(false);
    _dialog->setAutoReset(false);
    _dialog->setValue(0);  // starts the dialog's clock
    _input_block = std::make_unique<InputBlock>(cancel == Cancel::Offered ? _dialog.get() : nullptr);
}

// Members go in reverse order: the input block first, then the dialog it was given.
BusyProgress::~BusyProgress()
{
    QApplication::restoreOverrideCursor();
}

bool BusyProgress::report(double fraction)
{
    // At least 1, even for a fraction of 0: the value 0 would start the clock again.
    _dialog->setValue(qBound(1, int(fraction * steps), steps));
    // The dialog runs the loop itself only once it shows.
    QCoreApplication::processEvents();
    return !cancelled();
}

bool BusyProgress::cancelled() const
{
    return _dialog->wasCanceled();
}

bool BusyProgress::dialog_visible() const
{
    return _dialog->isVisible();
}
