#pragma once

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/State>

#include <QStringView>
#include <vector>

// Runs KSyntaxHighlighting over one line and records the formatted pieces it
// reports (highlightLine is protected in AbstractHighlighter, and its result
// arrives through the applyFormat callback).
class LineHighlighter : public KSyntaxHighlighting::AbstractHighlighter
{
public:
    struct Piece {
        int start;
        int length;
        quint16 format_id;
    };

    // Highlights `line` from `start` and appends its pieces, in the order the
    // library reports them, to `pieces`; returns the state at the line's end.
    KSyntaxHighlighting::State run(QStringView line, const KSyntaxHighlighting::State &start,
                                   std::vector<Piece> &pieces);

protected:
    void applyFormat(int offset, int length, const KSyntaxHighlighting::Format &format) override;

private:
    std::vector<Piece> *pieces_ = nullptr;
};
