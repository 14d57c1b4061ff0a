#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include "search/search_match.h"

// Literal search for one pattern, never a regular expression. Without the
// case flag every character is compared by its simple lower-case mapping
// (one code point to one code point, as ICU's u_tolower gives it), not by
// case folding: İ finds i, but ſ does not find s, nor ς σ, nor µ μ. So an
// occurrence always has as many characters as the pattern.
class SearchEngine
{
public:
    SearchEngine(QString pattern, bool case_sensitive);

    const QString &pattern() const { return _pattern; }
    bool case_sensitive() const { return _case_sensitive; }
    // The pattern's length in characters.
    int length() const { return _length; }

    // Every occurrence in `text`, in order; each search goes on where the
    // last occurrence ended, so none overlap. No occurrence for an empty
    // pattern.
    QVector<SearchMatch> find_all(QStringView text) const;

    // True when the pattern holds a line end (a line feed, or the
    // document's own separator U+2029): only then must the text searched
    // have its line ends as line feeds and the buffer's final one.
    bool spans_lines() const;

    // True when `candidate` is exactly one occurrence of the pattern.
    bool matches(QStringView candidate) const;

    // `text` with every code point replaced by its simple lower-case
    // mapping. Such a mapping never moves a character into or out of the
    // BMP, so every position stays where it was.
    static QString lowered(QStringView text);

private:
    QString _pattern;
    QString _key;  // the pattern as it is compared
    bool _case_sensitive;
    int _length;
};
