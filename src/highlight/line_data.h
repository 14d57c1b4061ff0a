#pragma once

#include <KSyntaxHighlighting/State>
#include <QTextBlockUserData>
#include <QVector>

#include "highlight/lexer.h"

// What the highlighter keeps for one line (block) between passes: the
// lexer's tokens with the states around them, so that a line is lexed again
// only when its text or its start state changed, and the stamps telling
// whether its formats are still those of the current tag styles.
class LineData : public QTextBlockUserData
{
public:
    // Lexing: valid while lexer_epoch, revision and start_state still match.
    int lexer_epoch = -1;
    int revision = -1;
    KSyntaxHighlighting::State start_state;
    KSyntaxHighlighting::State end_state;
    QVector<TokenSpan> tokens;

    // Formatting: valid while the generation matches.
    int format_generation = -1;
};
