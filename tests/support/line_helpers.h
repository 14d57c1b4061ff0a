#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include <initializer_list>

// A line from code points (QString::fromUcs4 would drop a leading U+FEFF).
inline QString line_of(std::initializer_list<char32_t> code_points)
{
    QString text;
    for (char32_t c : code_points) {
        if (QChar::requiresSurrogates(c)) {
            text.append(QChar(QChar::highSurrogate(c)));
            text.append(QChar(QChar::lowSurrogate(c)));
        } else {
            text.append(QChar(char16_t(c)));
        }
    }
    return text;
}

// Writes per-line spans as one code letter per character (code point) of
// the line, '.' where no span lies, so a test table can state the expected
// result character by character whether or not neighbouring spans were
// joined. Spans that are empty, overlap, come out of order, leave the line
// or split a surrogate pair give a text naming the fault instead.
template <typename Span, typename CodeOf>
QString span_codes(QStringView line, const QVector<Span> &spans, CodeOf code_of)
{
    const auto splits_pair = [line](int pos) {
        return pos > 0 && pos < line.size() && line[pos - 1].isHighSurrogate() && line[pos].isLowSurrogate();
    };
    QVector<QChar> per_unit(line.size(), QLatin1Char('.'));
    int previous_end = 0;
    for (const Span &span : spans) {
        const int end = span.start + span.length;
        if (span.length <= 0 || span.start < previous_end || end > line.size())
            return QStringLiteral("invalid span %1+%2").arg(span.start).arg(span.length);
        if (splits_pair(span.start) || splits_pair(end))
            return QStringLiteral("span %1+%2 splits a pair").arg(span.start).arg(span.length);
        for (int i = span.start; i < end; ++i)
            per_unit[i] = code_of(span);
        previous_end = end;
    }
    QString codes;
    for (int i = 0; i < line.size(); ++i) {
        codes.append(per_unit[i]);
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            ++i;
    }
    return codes;
}
