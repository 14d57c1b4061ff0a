#pragma once

#include <QColor>
#include <QFrame>

// A colour row's sample: a fixed 52 x 24 box with a 1-pixel outline, filled
// with one colour.
class ColourSwatch : public QFrame
{
    Q_OBJECT

public:
    explicit ColourSwatch(const QColor &colour, QWidget *parent = nullptr);

    QColor colour() const;
    void set_colour(const QColor &colour);
};
