#pragma once

#include <QString>
#include <QWidget>

// The status bar: a one-line text label with a sunken border of one pixel
// around it and the padding inside the border, between it and the text.
//
// Not a QLabel: a label's new text asks the window to lay its widgets out
// again, and the text changes with every key (that relayout was 5 % of a
// keystroke's CPU under X). Its size comes from the font alone, never from the
// text, so a new text only repaints it; a long path is cut at the right
// edge instead of widening the window.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBar(const QString &text, QWidget *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);

    // Space between the border and the text, in pixels.
    void set_padding(int horizontal, int vertical);

    static constexpr int border_width = 1;

    // One line of text and the padding.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect inside_border() const;
    // Where the text drawn last and `text` start to differ, in pixels from
    // the widget's left, a little before; 0 when that is not known.
    int left_of_change(const QString &text);

    QString _text;
    // The last text before a change measured, and its width: the same path
    // and line come before every change of the column.
    QString _measured;
    int _measured_width = 0;
};
