#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

class QTextDocument;

// A document's text as a file's bytes (TextFileWriter::encode of its raw
// text, lines joined by LF), encoded a slice of lines at a time with
// progress between slices, so that the caller can keep the event loop
// running while a large document is saved. No whole copy of the text is
// made besides the bytes.
namespace document_encoder {

// Told the share encoded so far, 0 to 1, after each slice.
using Progress = std::function<void(double fraction)>;

struct Encoded
{
    QByteArray bytes;
    // The document position of the first half of a surrogate pair that
    // stands alone: UTF-8 has no bytes for it (Qt would write '?'), so
    // there are no bytes then.
    std::optional<int> unpaired_surrogate;
};

Encoded encode(const QTextDocument &document, const Progress &progress);

// Where a document position stands, as the status bar counts: line and
// column from 1, the column in characters.
struct Place
{
    int line = 1;
    int column = 1;
};
Place place_of(const QTextDocument &document, int position);

}  // namespace document_encoder
