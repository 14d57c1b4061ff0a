#pragma once

#include <QString>
#include <memory>

class InputBlock;
class QProgressDialog;
class QWidget;

// Tells the user that a long step is running: a busy cursor from the start,
// and a progress dialog once the step has run for a while (a second unless
// told otherwise) and is expected to go on. Each report keeps the event
// loop running, so the window stays painted and the dialog usable, while
// the user's input to every other window is dropped: nothing may touch the
// document halfway through the step. A step that can be taken back offers
// Cancel; one that cannot (a save) has no button, and then the dialog takes
// no input either. All of it ends with the object.
class BusyProgress
{
public:
    enum class Cancel { NotOffered, Offered };

    BusyProgress(QWidget *owner, const QString &title, const QString &label, Cancel cancel = Cancel::NotOffered,
                 int show_after_ms = 1000);
    ~BusyProgress();
    BusyProgress(const BusyProgress &) = delete;
    BusyProgress &operator=(const BusyProgress &) = delete;

    // The share of the step done so far, 0 to 1; runs the event loop once.
    // False once the user has cancelled.
    bool report(double fraction);
    bool cancelled() const;

    bool dialog_visible() const;

private:
    static constexpr int steps = 1000;
    std::unique_ptr<QProgressDialog> _dialog;
    std::unique_ptr<InputBlock> _input_block;
};
