#include "view/status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Runs laid out and kept; past this many (numbers seen over a session) the
// cache starts again.
constexpr int kMaxKeptRuns = 256;

// Characters whose shape may depend on their neighbours beyond a digit:
// joining and complex scripts, marks, and anything right to left.
bool shapes_alone(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x0300)
            continue;
        if (c.isMark() || c.direction() == QChar::DirR || c.direction() == QChar::DirAL
            || (c.unicode() >= 0x0590 && c.unicode() < 0x2000))
            return false;
    }
    return true;
}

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
    // The border does not change with the text, nor the runs before the
    // first that changed: only the rest of the inside is drawn again
    // (drawing the sunken frame cost a third of the bar's paint, and the
    // path and the line number stay as the column and the count change).
    QRect changed = inside_border();
    changed.setLeft(qMax(changed.left(), left_of_change(text)));
    _text = text;
    update(changed);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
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

int StatusBar::left_of_change(const QString &text) const
{
    int same = 0;
    const int shorter = qMin(text.size(), _text.size());
    while (same < shorter && text[same] == _text[same])
        ++same;
    // The run holding the first difference is drawn again whole; a glyph
    // may reach a pixel or two left of its run.
    constexpr int kOverhang = 2;
    for (int i = _drawn.size() - 1; i >= 0; --i) {
        if (_drawn[i].at <= same)
            return int(_drawn[i].x) - kOverhang;
    }
    return 0;
}

void StatusBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        _runs.clear();
        _drawn.clear();
    }
    QWidget::changeEvent(event);
}

bool StatusBar::draw_in_runs(QPainter &painter)
{
    _drawn.clear();
    if (!shapes_alone(_text))
        return false;
    if (_runs.size() > kMaxKeptRuns)
        _runs.clear();
    const QRect area = contentsRect();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Centred in height as a label centres one line.
    const QPointF start(area.left(), area.top() + (area.height() - fontMetrics().height()) / 2);
    qreal x = start.x();
    for (int begin = 0; begin < _text.size() && x < area.right();) {
        const bool digits = _text[begin].isDigit();
        int end = begin + 1;
        while (end < _text.size() && _text[end].isDigit() == digits)
            ++end;
        const QString run = _text.mid(begin, end - begin);
        auto kept = _runs.find(run);
        if (kept == _runs.end()) {
            kept = _runs.insert(run, QStaticText(run));
            kept->setTextFormat(Qt::PlainText);
            kept->setPerformanceHint(QStaticText::AggressiveCaching);
            kept->prepare(QTransform(), font());
        }
        _drawn.append({begin, x});
        painter.drawStaticText(QPointF(x, start.y()), *kept);
        x += kept->size().width();
        begin = end;
    }
    return true;
}

void StatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // As a label draws plain text: left, centred in height, in the palette's
    // text colour, cut at the edge.
    painter.save();
    if (!draw_in_runs(painter)) {
        const int direction = _text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
        style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | direction, palette(),
                              isEnabled(), _text, QPalette::WindowText);
    }
    painter.restore();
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
