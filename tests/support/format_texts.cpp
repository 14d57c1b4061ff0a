/*
 * Turns layout format ranges into short strings, one per range in the given order, so that tests
 * can compare them as lists.
 */
#include "support/format_texts.h"

namespace {

QString hex(const QTextCharFormat &format, QTextFormat::Property property)
{
    // name() gives #rrggbb without alpha, so colours that differ only in opacity read alike.
    return format.hasProperty(property) ? format.brushProperty(property).color().name().toUpper()
                                        : QStringLiteral("-");
}

}  // namespace

QStringList format_texts(const QVector<QTextLayout::FormatRange> &ranges)
{
    QStringList texts;
    for (const QTextLayout::FormatRange &range : ranges) {
        texts << QStringLiteral("%1+%2 %3/%4")
                     .arg(range.start)
                     .arg(range.length)
                     .arg(hex(range.format, QTextFormat::ForegroundBrush),
                          hex(range.format, QTextFormat::BackgroundBrush));
    }
    return texts;
}
