#pragma once

#include <QPlainTextEdit>

// The editor's text area. Key, mouse and wheel bindings are the editor's
// (an event filter of TextEditor); this class only adds what needs the
// widget itself.
class TextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextArea(QWidget *parent = nullptr);

    // Inner padding between the frame and the text, in pixels.
    void set_padding(int horizontal, int vertical);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
