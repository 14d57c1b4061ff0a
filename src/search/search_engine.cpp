#include "search/search_engine.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "text/code_points.h"

namespace {

// Characters in text[from, to), both at character boundaries: UTF-16
// units less the second halves of pairs.
int characters_between(QStringView text, int from, int to)
{
    int count = to - from;
    for (int i = std::max(from, 1); i < to; ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    }
    return count;
}

}  // namespace

SearchEngine::SearchEngine(QString pattern, bool case_sensitive)
    : _pattern(std::move(pattern)),
      _key(case_sensitive ? _pattern : lowered(_pattern)),
      _case_sensitive(case_sensitive),
      _length(code_points::count(_pattern))
{
}

QVector<SearchMatch> SearchEngine::find_all(QStringView text) const
{
    QVector<SearchMatch> found;
    if (_key.isEmpty())
        return found;
    QString lowered_text;
    QStringView haystack = text;
    if (!_case_sensitive) {
        lowered_text = lowered(text);
        haystack = lowered_text;
    }
    const int key_size = int(_key.size());
    const int size = int(haystack.size());
    const QChar *const units = haystack.data();
    const QChar first = _key.front();
    // A one-unit pattern (the common case of a single letter) is looked
    // for unit by unit: a call per occurrence would cost more than the scan.
    const auto next_from = [&](int at) -> int {
        if (key_size > 1)
            return int(haystack.indexOf(QStringView(_key), at));
        const QChar *hit = std::find(units + at, units + size, first);
        return hit == units + size ? -1 : int(hit - units);
    };
    int characters = 0;  // characters before `counted`
    int counted = 0;
    int line = 0;        // line ends before `counted`
    int line_start = 0;  // where the line holding `counted` starts
    for (int pos = next_from(0); pos >= 0; pos = next_from(pos + key_size)) {
        characters += characters_between(text, counted, pos);
        for (int i = counted; i < pos; ++i) {
            // A line ends at a line feed, or at a paragraph separator in a
            // document's raw text.
            if (text[i] == QLatin1Char('\n') || text[i] == QChar::ParagraphSeparator) {
                ++line;
                line_start = i + 1;
            }
        }
        counted = pos;
        found.append({characters, characters + _length, pos, pos + key_size, line, pos - line_start});
    }
    return found;
}

bool SearchEngine::spans_lines() const
{
    return _pattern.contains(QLatin1Char('\n')) || _pattern.contains(QChar::ParagraphSeparator);
}

bool SearchEngine::matches(QStringView candidate) const
{
    if (_key.isEmpty())
        return false;
    if (_case_sensitive)
        return candidate == QStringView(_key);
    return candidate.size() == _key.size() && lowered(candidate) == _key;
}

QString SearchEngine::lowered(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            out[i] = QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit);
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const UChar32 lower = u_tolower(UChar32(QChar::surrogateToUcs4(unit, text[i + 1].unicode())));
            if (QChar::requiresSurrogates(char32_t(lower))) {
                out[i] = QChar(QChar::highSurrogate(char32_t(lower)));
                out[i + 1] = QChar(QChar::lowSurrogate(char32_t(lower)));
            } else {
                // Never the case in the Unicode data; the pair is kept as it is
                // rather than shift every position after it.
                out[i] = text[i];
                out[i + 1] = text[i + 1];
            }
            ++i;
            continue;
        }
        const UChar32 lower = QChar::isSurrogate(unit) ? UChar32(unit) : u_tolower(UChar32(unit));
        out[i] = QChar(lower <= 0xFFFF ? char16_t(lower) : unit);
    }
    return result;
}
