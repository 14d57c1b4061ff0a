#include "files/document_encoder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "files/text_file_writer.h"
#include "text/code_points.h"

namespace document_encoder {
namespace {

// UTF-16 units between progress reports.
constexpr int report_every = 1 << 20;
// Lines are gathered into pieces of about this many UTF-16 units, which are
// encoded one at a time: small enough that the piece, and its bytes, reuse
// the heap instead of taking fresh pages from the system for each. A piece
// ends at a line end, so it never splits a surrogate pair.
constexpr int piece_size = 1 << 14;

// Where `text` holds half of a pair alone.
std::optional<int> first_unpaired_surrogate(QStringView text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else
            return i;
    }
    return std::nullopt;
}

}  // namespace

Encoded encode(const QTextDocument &document, const Progress &progress)
{
    // The final paragraph separator of the document is not text.
    const int end = document.characterCount() - 1;
    QByteArray bytes;
    bytes.reserve(end);  // the size of an ASCII text; more grows as needed
    QString piece;
    piece.reserve(piece_size + 1024);
    int encoded = 0;
    int next_report = report_every;
    for (QTextBlock block = document.firstBlock(); block.isValid();) {
        // The raw text: no-break spaces and line separators stay as they are.
        piece += block.text();
        block = block.next();
        if (block.isValid())
            piece += QLatin1Char('\n');
        if (piece.size() < piece_size && block.isValid())
            continue;
        if (const std::optional<int> unpaired = first_unpaired_surrogate(piece))
            return {QByteArray(), encoded + *unpaired};
        bytes += TextFileWriter::encode(piece);
        encoded += piece.size();
        piece.resize(0);  // keeps the capacity
        if (progress && (encoded >= next_report || !block.isValid())) {
            progress(double(encoded) / std::max(end, 1));
            next_report = encoded + report_every;
        }
    }
    return {bytes, std::nullopt};
}

Place place_of(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return {block.blockNumber() + 1, code_points::from_utf16(block.text(), position - block.position()) + 1};
}

}  // namespace document_encoder
