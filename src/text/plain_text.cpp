/*
 * Swaps every paragraph separator for a line feed, one for one.
 */
#include "text/plain_text.h"

namespace plain_text {

QString with_line_feeds(QString document_text)
{
    document_text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return document_text;
}

}  // namespace plain_text
