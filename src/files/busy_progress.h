#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// Tells the user that a long step is running: a busy cursor from the start,
// and a progress dialog once the step has run for about a second and is
// expected to go on. The dialog has no cancel button (a half-done step
// cannot be taken back) and blocks input to every window while it shows.
// Both end with the object.
class BusyProgress
{
public:
    BusyProgress(QWidget *owner, const QString &title, const QString &label);
    ~BusyProgress();
    BusyProgress(const BusyProgress &) = delete;
    BusyProgress &operator=(const BusyProgress &) = delete;

    // The share of the step done so far, 0 to 1; also keeps a shown dialog
    // painted.
    void report(double fraction);

    bool dialog_visible() const;

private:
    static constexpr int steps = 1000;
    std::unique_ptr<QProgressDialog> _dialog;
};
