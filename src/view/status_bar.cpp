#include "view/status_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

StatusBar::StatusBar(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    set_padding(0, 0);
    // A long path must not widen the window: the text is cut at the right
    // edge instead. (A wider window also lays out every line of the
    // document again, a layout object each.)
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
}

void StatusBar::set_padding(int horizontal, int vertical)
{
    const int h = border_width + horizontal;
    const int v = border_width + vertical;
    setContentsMargins(h, v, h, v);
}

QSize StatusBar::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize StatusBar::minimumSizeHint() const
{
    return sizeHint();
}

void StatusBar::paintEvent(QPaintEvent *event)
{
    // The label draws its text inside the margins (it has no frame of
    // QFrame's); the border goes around the whole widget.
    QLabel::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame border;
    border.initFrom(this);
    border.rect = rect();
    border.frameShape = QFrame::Panel;
    border.state |= QStyle::State_Sunken;
    border.lineWidth = border_width;
    border.midLineWidth = 0;
    style()->drawControl(QStyle::CE_ShapedFrame, &border, &painter, this);
}
