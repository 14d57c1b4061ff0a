#pragma once

#include <QByteArray>
#include <functional>

class QTextDocument;

// A document's text as a file's bytes (TextFileWriter::encode of its raw
// text, lines joined by LF), encoded a slice of lines at a time with
// progress between slices, so that the caller can keep the event loop
// running while a large document is saved. No whole copy of the text is
// made besides the bytes.
namespace document_encoder {

// Told the share encoded so far, 0 to 1, after each slice.
using Progress = std::function<void(double fraction)>;

QByteArray encode(const QTextDocument &document, const Progress &progress);

}  // namespace document_encoder
