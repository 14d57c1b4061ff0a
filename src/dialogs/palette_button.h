#pragma once

#include <QAbstractButton>
#include <QColor>

// One colour of the palette popup: a plain raised button without text, room
// for four characters on one line, that shows only its colour, also while
// it is hovered or pressed.
class PaletteButton : public QAbstractButton
{
    Q_OBJECT

public:
    PaletteButton(const QString &value, QWidget *parent = nullptr);

    // The palette value it stands for, as the palette writes it.
    const QString &value() const { return _value; }
    QColor colour() const { return _colour; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _value;
    QColor _colour;
};
