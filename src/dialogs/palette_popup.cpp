/*
 * Lays out a caption above a grid of colour buttons and turns a click on one into colour_chosen
 * with that button's palette string. A click leaves the window open as far as this class goes;
 * closing it is up to the receiver or the user.
 */
#include "dialogs/palette_popup.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/palette_button.h"

PalettePopup::PalettePopup(const QStringList &palette, QWidget *owner)
    : QWidget(owner, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("カラーマップ"));

    auto *column = new QVBoxLayout(this);
    // The window takes the size of its contents and keeps it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);

    _label = new QLabel(QStringLiteral("色見本から選択"), this);
    column->addWidget(_label, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    auto *frame = new QFrame(this);
    auto *grid = new QGridLayout(frame);
    // 2 pixels around every button: 2 at the frame's edges, 4 between two.
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(4);
    for (int i = 0; i < palette.size(); ++i) {
        auto *button = new PaletteButton(palette[i], frame);
        // With six columns, button 8 goes to row 8 / 6 = 1, column 8 % 6 = 2.
        grid->addWidget(button, i / kColumns, i % kColumns);
        // The lambda holds its own copy of the string, since `palette` may be gone by the time of
        // a click.
        connect(button, &QAbstractButton::clicked, this,
                [this, value = palette[i]] { Q_EMIT colour_chosen(value); });
        _buttons << button;
    }
    column->addWidget(frame);
}
