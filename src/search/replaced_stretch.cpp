/*
 * Builds the new text in one pass, copying the gaps between matches and putting the replacement
 * where each match was.
 */
#include "search/replaced_stretch.h"

ReplacedStretch ReplacedStretch::of_all(QStringView text, const QVector<SearchMatch> &matches,
                                        QStringView replacement)
{
    ReplacedStretch stretch;
    if (matches.isEmpty())
        return stretch;
    stretch.from = matches.first().document_start;
    stretch.to = matches.last().document_end;
    qsizetype kept = 0;
    // The gaps are summed first so that one allocation is enough: "a-a" with "xy" for "a" keeps 1
    // unit and reserves 1 + 2 * 2 = 5.
    for (int i = 1; i < matches.size(); ++i)
        kept += matches[i].document_start - matches[i - 1].document_end;
    stretch.text.reserve(kept + replacement.size() * matches.size());
    int copied_to = stretch.from;
    for (const SearchMatch &match : matches) {
        stretch.text += text.mid(copied_to, match.document_start - copied_to);
        stretch.text += replacement;
        copied_to = match.document_end;
    }
    return stretch;
}
