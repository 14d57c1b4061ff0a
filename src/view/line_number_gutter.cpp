#include "view/line_number_gutter.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

LineNumberGutter::LineNumberGutter(QPlainTextEdit *text_area, QWidget *parent)
    : QWidget(parent),
      _text_area(text_area)
{
    setAutoFillBackground(true);
}

QSize LineNumberGutter::sizeHint() const
{
    return QSize(QFontMetrics(font()).averageCharWidth() * 4 + 8, 0);
}
