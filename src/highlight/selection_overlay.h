#pragma once

#include <QColor>
#include <QTextLayout>
#include <QVector>

// The selection is the lowest-ranked style: its background shows only on
// characters to which no tag gives a background, its foreground only on
// characters to which no tag gives a foreground. Given a line's formats and
// the selected stretch of the line, this returns the ranges to draw with
// the selection colours (each setting only the options that show there).
QVector<QTextLayout::FormatRange> selection_overlay(const QVector<QTextLayout::FormatRange> &formats,
                                                    int selection_start, int selection_end,
                                                    const QColor &background, const QColor &foreground);
