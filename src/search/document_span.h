#pragma once

#include <QString>

class QTextDocument;

// Stretches of a document addressed as the search records them: a start
// position (UTF-16 units) and a length in characters, resolved in the text
// as it now is. Lines count one character for their end, as in the buffer
// text. Only the lines the stretch covers are read.
namespace document_span {

// The position `characters` characters after `start` (clamped to the text,
// never inside a surrogate pair; a start inside one counts from the pair's
// start, so 0 characters snaps a start to a whole character).
int end_after(const QTextDocument &document, int start, int characters);

// The position of a start recorded as a line and a UTF-16 column, from 0,
// in the text as it now is: a column past the line's end is the line's end,
// a line past the last is the end of the text, and a place inside a
// surrogate pair is the pair's start.
int at_line_column(const QTextDocument &document, int line, int column);

// The text of [start, end), line ends as line feeds.
QString text(const QTextDocument &document, int start, int end);

}  // namespace document_span
