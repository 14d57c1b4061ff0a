#pragma once

#include <QWidget>

class QPlainTextEdit;

// The line-number column beside the text area.
class LineNumberGutter : public QWidget
{
    Q_OBJECT

public:
    LineNumberGutter(QPlainTextEdit *text_area, QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    QPlainTextEdit *_text_area;
};
