/*
 * Scans a line once, unit by unit, and records runs of the marked white-space characters with
 * their positions.
 */
#include "highlight/whitespace_marks.h"

#include <optional>

namespace {

std::optional<WhitespaceKind> kind_of(QChar c)
{
    switch (c.unicode()) {
    case 0x0020:
        return WhitespaceKind::half;
    case 0x0009:
        return WhitespaceKind::tab;
    case 0x3000:
        return WhitespaceKind::zenkaku;
    default:
        return std::nullopt;
    }
}

}  // namespace

void WhitespaceMarks::find(QStringView line, QVector<WhitespaceMark> &marks)
{
    // All three are BMP characters, so no surrogate unit can be one of them.
    marks.clear();
    for (int i = 0; i < line.size(); ++i) {
        const std::optional<WhitespaceKind> kind = kind_of(line[i]);
        if (!kind)
            continue;
        // A run grows only while the kind matches and nothing lies between: "a", two spaces and a
        // tab give half at 1 with length 2, then tab at 3.
        if (!marks.isEmpty() && marks.last().kind == *kind && marks.last().start + marks.last().length == i)
            ++marks.last().length;
        else
            marks.append({*kind, i, 1});
    }
}

QVector<WhitespaceMark> WhitespaceMarks::find(QStringView line)
{
    QVector<WhitespaceMark> marks;
    find(line, marks);
    return marks;
}
