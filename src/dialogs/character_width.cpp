#include "dialogs/character_width.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>

namespace character_width {

int of(const QWidget *widget, int chars)
{
    return widget->fontMetrics().averageCharWidth() * chars;
}

void fix_button_width(QPushButton *button, int chars)
{
    const QFontMetrics metrics = button->fontMetrics();
    const int content = std::max(of(button, chars), metrics.horizontalAdvance(button->text()));
    QStyleOptionButton option;
    option.initFrom(button);
    // Without a text the style adds only its frame and margins, not the
    // least width it gives a text button.
    option.features = QStyleOptionButton::None;
    const QSize size = button->style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                                         QSize(content, metrics.height()), button);
    button->setFixedWidth(size.width());
}

int entry_width(const QLineEdit *entry, int chars)
{
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
    const QMargins text = entry->textMargins();
    // QLineEdit keeps 2 pixels of its own beside the text.
    const int content = of(entry, chars) + text.left() + text.right() + 4;
    return entry->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(content, entry->fontMetrics().height()), entry)
        .width();
}

}  // namespace character_width
