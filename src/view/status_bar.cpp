#include "view/status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

#include "view/unchanged_words.h"

namespace {

// What a screen reader is told, as of a label: static text, named by the
// text shown.
class AccessibleStatusBar : public QAccessibleWidget
{
public:
    explicit AccessibleStatusBar(StatusBar *bar)
        : QAccessibleWidget(bar, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // Nothing of its own while the widget is being destroyed.
        const auto *bar = qobject_cast<const StatusBar *>(widget());
        if (kind == QAccessible::Name && bar)
            return bar->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *accessible_status_bar(const QString &class_name, QObject *object)
{
    auto *bar = qobject_cast<StatusBar *>(object);
    return class_name == QLatin1String("StatusBar") && bar ? new AccessibleStatusBar(bar) : nullptr;
}

}  // namespace

StatusBar::StatusBar(const QString &text, QWidget *parent)
    : QWidget(parent),
      _text(text)
{
    static const bool accessible_installed = (QAccessible::installFactory(accessible_status_bar), true);
    Q_UNUSED(accessible_installed);
    set_padding(0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatusBar::setText(const QString &text)
{
    if (text == _text)
        return;
    // The border does not change with the text, nor the words before the
    // first that changed: only the rest of the inside is drawn again
    // (drawing the sunken frame cost a third of the bar's paint, and the
    // path and the line number stay as the column and the count change).
    QRect stale = inside_border();
    stale.setLeft(qMax(stale.left(), left_of_change(text)));
    _text = text;
    update(stale);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

int StatusBar::left_of_change(const QString &text)
{
    const QString before = _text.left(unchanged_words::kept_prefix(_text, text));
    if (before.isEmpty())
        return 0;
    // A glyph may reach a pixel or two left of its advance.
    constexpr int kOverhang = 2;
    if (before != _measured) {
        _measured = before;
        _measured_width = qFloor(fontMetrics().horizontalAdvance(before));
    }
    return contentsRect().left() + _measured_width - kOverhang;
}

void StatusBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        _measured.clear();
        update();
    }
    QWidget::changeEvent(event);
}

void StatusBar::set_padding(int horizontal, int vertical)
{
    const int h = border_width + horizontal;
    const int v = border_width + vertical;
    setContentsMargins(h, v, h, v);
    updateGeometry();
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

QRect StatusBar::inside_border() const
{
    return rect().marginsRemoved(QMargins(border_width, border_width, border_width, border_width));
}

void StatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // As a label draws plain text: left, centred in height, in the palette's
    // text colour, cut at the edge.
    const int direction = _text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | direction, palette(),
                          isEnabled(), _text, QPalette::WindowText);
    // The border goes around the whole widget, at its edge.
    if (inside_border().contains(event->rect()))
        return;
    QStyleOptionFrame border;
    border.initFrom(this);
    border.rect = rect();
    border.frameShape = QFrame::Panel;
    border.state |= QStyle::State_Sunken;
    border.lineWidth = border_width;
    border.midLineWidth = 0;
    style()->drawControl(QStyle::CE_ShapedFrame, &border, &painter, this);
}
