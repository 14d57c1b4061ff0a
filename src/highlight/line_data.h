#pragma once

#include <QTextBlockUserData>
#include <QVector>
#include <memory>

#include "highlight/lexer.h"
#include "highlight/line_state.h"

// What the highlighter keeps for one line (block) between passes: the
// lexer's tokens with the states around them, so that a line is lexed again
// only when its text or its start state changed, and the stamps telling
// whether its formats are still those of the current tag styles.
class LineData : public QTextBlockUserData
{
public:
    explicit LineData(std::shared_ptr<int> astral_total)
        : _astral_total(std::move(astral_total))
    {
    }
    ~LineData() override
    {
        *_astral_total -= astral_count;
    }

    void set_astral_count(int count)
    {
        *_astral_total += count - astral_count;
        astral_count = count;
    }

    // Lexing: valid while lexer_epoch, revision and start_state still match.
    int lexer_epoch = -1;
    int revision = -1;
    LineState start_state;
    LineState end_state;
    QVector<TokenSpan> tokens;

    // Formatting: valid while the generation matches.
    int format_generation = -1;

    // Characters outside the BMP (surrogate pairs) in the line.
    int astral_count = 0;

private:
    std::shared_ptr<int> _astral_total;
};
