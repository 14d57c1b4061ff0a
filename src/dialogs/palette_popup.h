#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class PaletteButton;

// The window "カラーマップ": the palette's colours as buttons, six to a row
// in palette order. A small window of its own, owned by (and kept above)
// the window it was opened from, not resizable; it goes when it is closed.
class PalettePopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 6;

    PalettePopup(const QStringList &palette, QWidget *owner);

    QLabel *label() const { return _label; }
    // In palette order.
    const QVector<PaletteButton *> &buttons() const { return _buttons; }

Q_SIGNALS:
    // A colour button was pressed; `value` is its palette value.
    void colour_chosen(const QString &value);

private:
    QLabel *_label;
    QVector<PaletteButton *> _buttons;
};
