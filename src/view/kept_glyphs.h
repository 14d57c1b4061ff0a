#pragma once

#include <QTextBlock>
#include <QVector>

class QTextDocument;

// Which lines keep their shaped glyphs between layouts.
//
// Qt frees a line's glyphs at the end of each layout, so placing the cursor,
// painting and the next layout each shape the whole line again. Two kinds
// of line keep them:
//  - the cursor's line and the lines above and below it (when not very
//    long): a typed character and each blink of the cursor repaint the
//    cursor's line and, by a pixel, its neighbours, and shaping those three
//    lines again was most of a keystroke's CPU;
//  - very long lines, each shaping of which takes seconds: `max_long_lines`
//    of them, the line being edited always, others while there is room.
// Glyphs cost about 36 bytes a character. A line that gives them up is laid
// out afresh when next needed.
class KeptGlyphs
{
public:
    static constexpr int min_length = 20000;  // characters of a very long line, line break not counted
    static constexpr int max_long_lines = 2;

    explicit KeptGlyphs(QTextDocument &document);

    // A line is about to be laid out: it keeps its glyphs if it is very long
    // and there is room.
    void laying_out(const QTextBlock &block);
    // A line is being edited: if it is very long it keeps its glyphs,
    // another very long line giving them up if need be.
    void editing(const QTextBlock &block);
    // The cursor now stands in `block`: it and its neighbours keep their
    // glyphs from their next layout, which comes at once for a line laid out
    // without them; the lines the cursor left give theirs up.
    void cursor_in(const QTextBlock &block);

    // True while a line's glyphs are being let go: the change note this
    // leaves with the document is not a change of the text.
    bool releasing() const { return _releasing; }

private:
    static bool is_long(const QTextBlock &block);
    void keep_long(const QTextBlock &block);
    void keep_near_cursor(const QTextBlock &block);
    void release(const QTextBlock &block);

    QTextDocument &_document;
    QVector<QTextBlock> _long;  // oldest first
    QVector<QTextBlock> _near_cursor;
    bool _releasing = false;
};
