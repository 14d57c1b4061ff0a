#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// Lines as views into a text that outlives them: a command reads a whole
// range without a string for each of its lines.
using LineViews = QVector<QStringView>;

// Views of the lines of `text` cut at `separator`: one more than there are
// separators. The views point into `text`, which must outlive them.
LineViews line_views(QStringView text, QChar separator);

// The lines joined by `separator`.
QString joined(const LineViews &lines, QChar separator);
