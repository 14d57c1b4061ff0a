#pragma once

#include <QtGlobal>

// One occurrence found by a search, as recorded when it was found: in
// characters (code points), as the user counts them, and as document
// positions (UTF-16 units), as the text area addresses them.
struct SearchMatch
{
    int start = 0;  // characters before it in the buffer text
    int end = 0;    // start plus the pattern's length in characters
    int document_start = 0;
    int document_end = 0;
    // Where it starts as a line and a column (UTF-16, from 0): the form in
    // which a recorded match is taken again after edits elsewhere.
    int line = 0;
    int column = 0;

    bool operator==(const SearchMatch &other) const
    {
        return start == other.start && end == other.end && document_start == other.document_start
               && document_end == other.document_end && line == other.line && column == other.column;
    }
};

Q_DECLARE_TYPEINFO(SearchMatch, Q_PRIMITIVE_TYPE);
