#include "editing/line_edits.h"

#include <QStringView>
#include <algorithm>
#include <cstdlib>

namespace line_edits {

namespace {

// A larger difference of line counts tries only the two ends.
constexpr int kShiftsTriedInFull = 4;

bool inside_pair(QStringView text, int pos)
{
    return pos > 0 && pos < text.size() && text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate();
}

// The smallest edit that turns `old_text` into `new_text`: what lies between
// their common start and their common end. Nothing when they are equal.
void add_difference(QVector<LineEdit> &edits, int offset, QStringView old_text, QStringView new_text)
{
    if (old_text == new_text)
        return;
    const int shorter = int(std::min(old_text.size(), new_text.size()));
    // A command mostly adds or removes text at one end of a line: then one
    // whole comparison settles that end.
    int head = old_text.left(shorter) == new_text.left(shorter) ? shorter : 0;
    while (head < shorter && old_text[head] == new_text[head])
        ++head;
    if (inside_pair(old_text, head) || inside_pair(new_text, head))
        --head;
    const int most_tail = shorter - head;
    int tail = old_text.right(most_tail) == new_text.right(most_tail) ? most_tail : 0;
    while (tail < most_tail && old_text[old_text.size() - 1 - tail] == new_text[new_text.size() - 1 - tail])
        ++tail;
    if (inside_pair(old_text, old_text.size() - tail) || inside_pair(new_text, new_text.size() - tail))
        --tail;
    const QStringView inserted = new_text.mid(head, new_text.size() - head - tail);
    // A command mostly inserts the same text on every line: one shared copy.
    const bool as_before = !edits.isEmpty() && edits.last().inserted == inserted;
    edits.append({offset + head, int(old_text.size()) - head - tail,
                  as_before ? edits.last().inserted : inserted.toString()});
}

QString joined(const LineViews &lines, int first, int end)
{
    return ::joined(lines.mid(first, end - first), QLatin1Char('\n'));
}

// Old line i faces new line i + shift.
int equal_lines_at(const LineViews &old_lines, const LineViews &new_lines, int shift)
{
    int equal = 0;
    const int first = std::max(0, -shift);
    const int end = std::min(int(old_lines.size()), int(new_lines.size()) - shift);
    for (int i = first; i < end; ++i)
        equal += old_lines[i] == new_lines[i + shift];
    return equal;
}

int best_shift(const LineViews &old_lines, const LineViews &new_lines)
{
    const int difference = int(new_lines.size() - old_lines.size());
    QVector<int> shifts{0, difference};
    if (std::abs(difference) <= kShiftsTriedInFull) {
        for (int shift = 1; shift < std::abs(difference); ++shift)
            shifts.append(difference > 0 ? shift : -shift);
    }
    int best = 0;
    int best_equal = -1;
    for (int shift : shifts) {
        const int equal = equal_lines_at(old_lines, new_lines, shift);
        if (equal > best_equal) {
            best = shift;
            best_equal = equal;
        }
    }
    return best;
}

}  // namespace

QVector<LineEdit> plan(const LineViews &old_given, const LineViews &new_given)
{
    // No lines at all is one empty line.
    const LineViews old_lines = old_given.isEmpty() ? LineViews{QStringView()} : old_given;
    const LineViews new_lines = new_given.isEmpty() ? LineViews{QStringView()} : new_given;
    QVector<LineEdit> edits;
    edits.reserve(std::min(old_lines.size(), new_lines.size()) + 2);
    const int shift = old_lines.size() == new_lines.size() ? 0 : best_shift(old_lines, new_lines);
    // Paired lines: old first_old.. end_old against new first_old + shift...
    const int first_old = std::max(0, -shift);
    const int end_old = std::min(int(old_lines.size()), int(new_lines.size()) - shift);

    int offset = 0;  // of old line i
    for (int i = 0; i < first_old; ++i)
        offset += old_lines[i].size() + 1;
    if (first_old > 0 || shift > 0) {
        // Lines dropped or added before the pairs (with their line feeds).
        const QString removed = joined(old_lines, 0, first_old);
        const QString added = joined(new_lines, 0, first_old + shift);
        edits.append({0, first_old > 0 ? int(removed.size()) + 1 : 0,
                      shift > 0 ? added + QLatin1Char('\n') : QString()});
    }
    for (int i = first_old; i < end_old; ++i) {
        add_difference(edits, offset, old_lines[i], new_lines[i + shift]);
        offset += old_lines[i].size() + 1;
    }
    if (end_old < old_lines.size() || end_old + shift < new_lines.size()) {
        // Lines dropped or added after the pairs, with the line feed
        // before them.
        const QString removed = joined(old_lines, end_old, old_lines.size());
        const QString added = joined(new_lines, end_old + shift, new_lines.size());
        const bool drops = end_old < old_lines.size();
        const bool adds = end_old + shift < new_lines.size();
        edits.append({offset - 1, drops ? int(removed.size()) + 1 : 0,
                      adds ? QLatin1Char('\n') + added : QString()});
    }
    return edits;
}

QString apply(const QString &text, const QVector<LineEdit> &edits)
{
    QString result = text;
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit)
        result.replace(edit->offset, edit->removed, edit->inserted);
    return result;
}

}  // namespace line_edits
