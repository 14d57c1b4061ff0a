#pragma once

#include <QStringList>
#include <QTextLayout>
#include <QVector>

// Formats as a table row states them: "start+length FG/BG" each, colours in
// upper-case hex, "-" for an option the format leaves unset.
QStringList format_texts(const QVector<QTextLayout::FormatRange> &ranges);
