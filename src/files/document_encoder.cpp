#include "files/document_encoder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "files/text_file_writer.h"

namespace document_encoder {
namespace {

// UTF-16 units per slice; slices end at line starts, so a slice never
// splits a surrogate pair.
constexpr int slice_size = 1 << 20;

}  // namespace

QByteArray encode(const QTextDocument &document, const Progress &progress)
{
    // The final paragraph separator of the document is not text.
    const int end = document.characterCount() - 1;
    QByteArray bytes;
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    int start = 0;
    while (start < end) {
        QTextBlock block = document.findBlock(std::min(start + slice_size, end));
        block = block.next();
        const int slice_end = block.isValid() ? block.position() : end;
        cursor.setPosition(start);
        cursor.setPosition(slice_end, QTextCursor::KeepAnchor);
        // The raw text: no-break spaces and line separators stay as they are.
        QString slice = cursor.selectedText();
        slice.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        bytes += TextFileWriter::encode(slice);
        start = slice_end;
        if (progress)
            progress(double(start) / end);
    }
    return bytes;
}

}  // namespace document_encoder
