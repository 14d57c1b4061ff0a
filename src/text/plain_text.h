#pragma once

#include <QString>

// Text as it leaves the document (the clipboard, the whole buffer): the
// document keeps its lines apart with U+2029, the world with line feeds.
// Every other character stays as it is; Qt's own toPlainText() also turns
// no-break spaces into blanks and U+2028 into line feeds, so a cut and paste
// through it changed the text.
namespace plain_text {

QString with_line_feeds(QString document_text);

}  // namespace plain_text
