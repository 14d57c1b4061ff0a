#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextOption>

#include "view/content_width.h"
#include "view/kept_glyphs.h"

// The text area's document layout. Qt's plain-text layout repaints the whole
// view after an edit whenever the edited line has no laid-out lines by the
// time it hears of the change, and a highlighter that gives the line new
// formats always leaves it so (setting formats clears a layout's lines); it
// also counts a re-formatted line's range twice, reaching into the next
// line. So every typed character repainted every visible line, and the
// gutter beside them.
//
// This layout notes the edited line's height when the edit is reported
// (before any highlighter re-formats it), and when Qt then reports the
// change of that one line, lays it out again and, if its height is the same,
// repaints that line only. Anything else goes to Qt's own handling.
//
// It lays every line out itself, as Qt would, but keeps the content's width
// its own way (`ContentWidth`): Qt measures every line of the document when
// its widest line narrows. It also lets the lines around the cursor and very
// long lines keep their shaped glyphs (`KeptGlyphs`), and lays out no line
// while a file's text arrives (`TextArriving`).
class LineRepaintLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit LineRepaintLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;
    QSizeF documentSize() const override;

    // The line a highlighter is re-formatting (a null block when none).
    // Until its new formats are in, that line is not laid out when asked
    // for its size: Qt's re-formatting asks only to move a cursor to the
    // line's end, and the new formats would drop the layout at once.
    // Once they are in, Qt lays the line out as it hears of the change.
    void set_line_being_formatted(const QTextBlock &block);

    // The cursor now stands in `block` (see KeptGlyphs::cursor_in).
    void cursor_in(const QTextBlock &block) { _glyphs.cursor_in(block); }

    // While one lives, a change within one line drops that line's layout
    // instead of laying it out at once (Qt's own handling does): the
    // highlighter re-formats a new file's lines right after, which drops
    // their layouts again, and one layout of a line of ten million
    // characters takes a second. The line is laid out when it is next
    // measured or painted.
    class TextArriving
    {
    public:
        explicit TextArriving(LineRepaintLayout &layout);
        ~TextArriving();
        TextArriving(const TextArriving &) = delete;
        TextArriving &operator=(const TextArriving &) = delete;

    private:
        LineRepaintLayout &_layout;
    };

protected:
    void documentChanged(int from, int chars_removed, int chars_added) override;

private:
    void note_edited_line(int from, int chars_removed, int chars_added);
    bool only_edited_line_changed(int edited, int from, int chars_removed, int chars_added) const;
    void hand_over(int from, int chars_removed, int chars_added);
    void lay_out(const QTextBlock &block) const;
    // `block` laid out anew after a change within it, and repainted.
    void lay_out_again(QTextBlock block, qreal height_before);
    void announce_size() const;

    // The line an edit stays within, with its height and the number of
    // lines before the edit; -1 when the last edit was not within one line.
    int _edited_block = -1;
    qreal _edited_height = 0;
    int _block_count = 0;
    bool _text_arriving = false;
    QTextBlock _being_formatted;
    // Laying a line out happens in const functions too.
    mutable KeptGlyphs _glyphs;
    mutable ContentWidth _width;
    // What Qt gave the lines: their width and wrapping.
    mutable qreal _given_width = -1;
    mutable QTextOption::WrapMode _given_wrap = QTextOption::NoWrap;
    mutable bool _announcing = false;
    mutable bool _announce_again = false;
};
