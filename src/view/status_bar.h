#pragma once

#include <QLabel>

// The status bar: a label with a sunken border of one pixel around it and
// the padding inside the border, between it and the text. Its text never
// sets the window's width. (A QFrame border
// lies just outside the contents rectangle, so padding given as contents
// margins would end up outside the border; it is drawn here at the edge.)
class StatusBar : public QLabel
{
    Q_OBJECT

public:
    explicit StatusBar(const QString &text, QWidget *parent = nullptr);

    // Space between the border and the text, in pixels.
    void set_padding(int horizontal, int vertical);

    static constexpr int border_width = 1;

    // One line of text and the padding: its height comes from the font,
    // never from the text, which changes with every key (measuring the text
    // for the window's layout cost more than the rest of a keystroke).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
