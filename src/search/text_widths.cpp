#include "search/text_widths.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace text_widths {

int entry(const QLineEdit &entry, int characters)
{
    const QFontMetrics metrics(entry.font());
    const QMargins margins = entry.textMargins();
    // QLineEdit's own inner margin, on top of the text margins.
    constexpr int inner_margin = 2;
    QStyleOptionFrame option;
    option.initFrom(&entry);
    option.lineWidth = entry.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &entry);
    const QSize text(metrics.averageCharWidth() * characters + margins.left() + margins.right() + 2 * inner_margin,
                     metrics.height());
    return entry.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &entry).width();
}

int button(const QPushButton &button, int characters)
{
    const QFontMetrics metrics(button.font());
    QStyleOptionButton option;
    option.initFrom(&button);
    // No text in the option: the style's minimum width for labelled
    // buttons would override the width asked for.
    const QSize label(metrics.averageCharWidth() * characters, metrics.height());
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, label, &button).width();
}

}  // namespace text_widths
