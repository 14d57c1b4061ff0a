#pragma once

#include <QTextBlock>
#include <QVector>

class QTextDocument;

// Which very long lines keep their shaped glyphs between layouts.
//
// Qt frees a line's glyphs at the end of each layout, so placing the cursor,
// painting and the next layout each shape the whole line again: on a line of
// millions of characters each pass takes seconds. A long line that keeps its
// glyphs is shaped once per change instead. Glyphs cost about 36 bytes a
// character, so only `max_lines` lines keep them: the line being edited
// always, others while there is room. A line that gives them up is laid out
// afresh when next needed.
class LongLineGlyphs
{
public:
    static constexpr int min_length = 20000;  // characters, line break not counted
    static constexpr int max_lines = 2;

    explicit LongLineGlyphs(QTextDocument &document);

    // A line is about to be laid out: it keeps its glyphs if it is long and
    // there is room.
    void laying_out(const QTextBlock &block);
    // A line is being edited: if it is long it keeps its glyphs, another
    // line giving them up if need be.
    void editing(const QTextBlock &block);

    // True while a line's glyphs are being let go: the change note this
    // leaves with the document is not a change of the text.
    bool releasing() const { return _releasing; }

private:
    static bool is_long(const QTextBlock &block);
    void keep(const QTextBlock &block);
    void release(const QTextBlock &block);

    QTextDocument &_document;
    QVector<QTextBlock> _kept;  // oldest first
    bool _releasing = false;
};
