#pragma once

#include <QTextBlock>
#include <QTextBlockUserData>
#include <QVector>

#include "highlight/lexer.h"

class FormattedLines;

// What the highlighter keeps for a line that has been formatted (one on
// screen now or lately): its tokens, so that a change of tag styles or marks
// re-formats it without lexing, and the stamp telling whether its formats
// are those of the current styles. Lines never formatted have none: their
// lexer state is a number in the block's user state, which costs nothing.
class LineData : public QTextBlockUserData
{
public:
    // The tokens of the line's latest lexing; every lexing of a line that
    // has LineData writes them.
    QVector<TokenSpan> tokens;
    bool has_tokens = false;

    // Formatting: valid while the generation matches.
    int format_generation = -1;
    // Shown without syntax colours: the lexing had not reached the line.
    bool waits_for_lexing = false;

    LineData() = default;
    LineData(const LineData &) = delete;
    LineData &operator=(const LineData &) = delete;
    // A deleted line takes its data with it: it leaves the roster.
    ~LineData() override;

private:
    friend class FormattedLines;
    FormattedLines *_roster = nullptr;
    LineData *_older = nullptr;
    LineData *_newer = nullptr;
    QTextBlock _block;  // valid while the block, which owns this, lives
};
