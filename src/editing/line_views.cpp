/*
 * Cuts a text into views and builds texts that carry their views with them. The cutting
 * constructor and Builder::finish() first put the string in its final place in _text and only then
 * point views into it. Copies share that string's buffer, so their views stay valid.
 */
#include "editing/line_views.h"

#include <utility>

LineViews line_views(QStringView text, QChar separator)
{
    LineViews lines;
    qsizetype line_start = 0;
    while (true) {
        const qsizetype line_end = text.indexOf(separator, line_start);
        if (line_end < 0) {
            lines.append(text.mid(line_start));
            return lines;
        }
        lines.append(text.mid(line_start, line_end - line_start));
        line_start = line_end + 1;
    }
}

qsizetype units_of(const LineViews &lines)
{
    // Counts one separator for each line, the last included: "ab" and "c" give 5 where joined()
    // needs 4, so its reserve is one unit more than enough.
    qsizetype units = lines.size();
    for (QStringView line : lines)
        units += line.size();
    return units;
}

QString joined(const LineViews &lines, QChar separator)
{
    QString text;
    text.reserve(units_of(lines));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}

TextLines::TextLines(QString text, qsizetype start, qsizetype end, QChar separator)
    : _text(std::move(text)),
      _lines(line_views(QStringView(_text).mid(start, end - start), separator))
{
}

TextLines::TextLines(QString text, QChar separator)
    : TextLines(text, 0, text.size(), separator)
{
}

TextLines::TextLines(const TextLines &source, LineViews lines)
    : _text(source._text),
      _lines(std::move(lines))
{
}

TextLines::Builder::Builder(qsizetype lines, qsizetype units)
{
    _text.reserve(units);
    _ends.reserve(lines);
}

void TextLines::Builder::add(QStringView head, QStringView tail)
{
    _text.append(head);
    _text.append(tail);
    // Only the end is kept: a line starts where the one before ended, as no separator goes between
    // them.
    _ends.append(_text.size());
}

TextLines TextLines::Builder::finish()
{
    // The views are taken once the text no longer grows (and moves).
    TextLines result;
    result._text = std::move(_text);
    result._lines.reserve(_ends.size());
    qsizetype start = 0;
    for (qsizetype end : _ends) {
        result._lines.append(QStringView(result._text).mid(start, end - start));
        start = end;
    }
    // Without any add() there is still one empty line, as when an empty text is cut.
    if (result._lines.isEmpty())
        result._lines.append(QStringView(result._text));
    return result;
}
