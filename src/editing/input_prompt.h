#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The editor's question window "入力": a message, an entry and one button
// "OK", no Cancel. Return in the entry or OK confirms; any other way of
// closing it (Escape, the window's close button) answers nothing.
class InputPrompt : public QDialog
{
    Q_OBJECT

public:
    // Owned by and transient for `owner`.
    InputPrompt(const QString &message, QWidget *owner);

    // Shows the prompt modally with the focus in the entry and waits until
    // it closes: the confirmed text, or empty text when closed otherwise.
    QString ask();

    QLabel *label() const { return _label; }
    QLineEdit *entry() const { return _entry; }
    QPushButton *ok_button() const { return _ok; }

Q_SIGNALS:
    // The answer was confirmed (once per prompt).
    void confirmed(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void on_submit();

    QLabel *_label;
    QLineEdit *_entry;
    QPushButton *_ok;
    QString _answer;
    bool _submitted = false;
};
