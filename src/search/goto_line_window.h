#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The go-to-line window: a line number entry and a jump button. It takes
// the application's input while it is up but is shown, not run in a loop of
// its own: opening it returns at once. Return in the entry and the button
// both ask for a jump; the editor destroys the window after a jump, and its
// close button destroys it with nothing else done.
class GotoLineWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GotoLineWindow(QWidget *owner);

    QString entry_text() const;
    QLineEdit *entry() const { return _entry; }
    QPushButton *jump_button() const { return _jump_button; }

Q_SIGNALS:
    void jump_requested();

private:
    QLineEdit *_entry;
    QPushButton *_jump_button;
};
