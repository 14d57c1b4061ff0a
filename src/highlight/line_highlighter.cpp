/*
 * Collects the pieces that highlightLine reports through applyFormat into the caller's vector,
 * which pieces_ points to only while run is active.
 */
#include "highlight/line_highlighter.h"

#include <KSyntaxHighlighting/Format>

KSyntaxHighlighting::State LineHighlighter::run(QStringView line, const KSyntaxHighlighting::State &start,
                                                std::vector<Piece> &pieces)
{
    pieces_ = &pieces;
    KSyntaxHighlighting::State end = highlightLine(line, start);
    pieces_ = nullptr;
    return end;
}

void LineHighlighter::applyFormat(int offset, int length, const KSyntaxHighlighting::Format &format)
{
    // Empty pieces are dropped here.
    if (pieces_ && length > 0)
        pieces_->push_back({offset, length, format.id()});
}
