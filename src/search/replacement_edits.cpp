/*
 * Groups matches into edits, extending the current edit to the next match until a line end turns
 * up in the gap or in a match.
 */
#include "search/replacement_edits.h"

namespace {

bool holds_line_end(QStringView text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QChar::ParagraphSeparator);
}

}  // namespace

// Edits come out in ascending order, and their positions take no account of one another: applying
// one that changes the length shifts the places of those after it.
QVector<ReplacementEdits::Edit> ReplacementEdits::for_matches(QStringView text, const QVector<SearchMatch> &matches,
                                                              QStringView replacement)
{
    QVector<Edit> edits;
    for (int i = 0; i < matches.size();) {
        Edit edit{matches[i].document_start, matches[i].document_end, replacement.toString()};
        // A match that itself holds a line end stands alone.
        const bool alone = holds_line_end(text.mid(edit.from, edit.to - edit.from));
        // The ++i runs even for a match that stands alone, so the outer loop moves on. A break
        // leaves `i` at the match that opens the next edit: "a a\na" with "b" gives {0, 3, "b b"}
        // and {4, 5, "b"}.
        for (++i; !alone && i < matches.size(); ++i) {
            const SearchMatch &next = matches[i];
            const QStringView between = text.mid(edit.to, next.document_start - edit.to);
            if (holds_line_end(between) || holds_line_end(text.mid(next.document_start, next.document_end - next.document_start)))
                break;
            edit.text.append(between);
            edit.text.append(replacement);
            edit.to = next.document_end;
        }
        edits.append(std::move(edit));
    }
    return edits;
}
