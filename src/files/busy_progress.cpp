#include "files/busy_progress.h"

#include <QApplication>
#include <QProgressDialog>

BusyProgress::BusyProgress(QWidget *owner, const QString &title, const QString &label)
    : _dialog(std::make_unique<QProgressDialog>(label, QString(), 0, steps, owner))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    _dialog->setWindowTitle(title);
    _dialog->setCancelButton(nullptr);
    // Other windows (the search window) stay usable beside a window-modal
    // dialog; nothing may touch the document halfway through the step.
    _dialog->setWindowModality(Qt::ApplicationModal);
    _dialog->setMinimumDuration(1000);
    _dialog->setAutoClose(false);
    _dialog->setAutoReset(false);
    _dialog->setValue(0);  // starts the dialog's clock
}

BusyProgress::~BusyProgress()
{
    QApplication::restoreOverrideCursor();
}

void BusyProgress::report(double fraction)
{
    _dialog->setValue(qBound(1, int(fraction * steps), steps));
}

bool BusyProgress::dialog_visible() const
{
    return _dialog->isVisible();
}
