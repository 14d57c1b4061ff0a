#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// Lines as views into a text that outlives them: a command handles a whole
// range without a string for each of its lines.
using LineViews = QVector<QStringView>;

// Views of the lines of `text` cut at `separator`: one more than there are
// separators. The views point into `text`, which must outlive them.
LineViews line_views(QStringView text, QChar separator);

// UTF-16 units of the lines with one separator after each.
qsizetype units_of(const LineViews &lines);

// The lines joined by `separator`.
QString joined(const LineViews &lines, QChar separator);

// A text and views of its lines, which point into it. The text never
// changes once made, so the views hold as long as the value or any copy of
// it lives.
class TextLines
{
public:
    TextLines() = default;
    // The part of `text` from `start` to `end` cut at `separator`.
    TextLines(QString text, qsizetype start, qsizetype end, QChar separator);
    // All of `text` cut at `separator`.
    TextLines(QString text, QChar separator);
    // Lines that are parts of `source`'s lines (views into its text): the
    // value keeps that text alive, and nothing is copied.
    TextLines(const TextLines &source, LineViews lines);

    const LineViews &lines() const { return _lines; }

    // Makes the lines one by one into one text: one allocation for all.
    class Builder
    {
    public:
        // `units` is a guess of the text's size, for the allocation.
        Builder(qsizetype lines, qsizetype units);
        // A line made of `head` and then `tail`.
        void add(QStringView head, QStringView tail = {});
        TextLines finish();

    private:
        QString _text;
        QVector<qsizetype> _ends;
    };

private:
    QString _text;
    LineViews _lines;
};
