#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <optional>

// Which state a line ends in, by the state it starts in and its text, for
// lines seen before. Source files repeat many lines word for word (blank
// lines, closing braces, `else:`, `return`): 30–60 % of the lines of the
// benchmark's corpora. The lexer's end state follows from those two alone, so
// a repeated line need not be lexed again for it.
//
// States are named by the numbers of a LineStateTable. Only short lines are
// kept, and at most `max_lines` of them (the table starts afresh when full),
// so that it costs a few megabytes at most.
class LineTransitions
{
public:
    static constexpr int max_length = 160;
    static constexpr int max_lines = 8192;

    std::optional<int> end_of(int start_id, const QString &line) const;
    void note(int start_id, const QString &line, int end_id);
    void clear() { _ends.clear(); }
    int size() const { return _ends.size(); }

private:
    QHash<QPair<int, QString>, int> _ends;
};
