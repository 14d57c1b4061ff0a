#pragma once

#include <QObject>
#include <QStringView>
#include <QVarLengthArray>
#include <QVector>
#include <memory>
#include <vector>

class QTextBlock;
class QTextDocument;

// Ranges of a document that move with their characters as the text is
// edited (the search marks), without a QTextCursor each: Qt moves every live
// cursor on every edit, which would make a keystroke cost the number of
// ranges.
//
// A range is kept per line, relative to the line's start, so an edit costs
// the lines it touches. Rules at an edit (Qt reports one stretch replaced by
// another, a whole edit block merged into one such stretch):
//  - characters removed leave the range; a range with none left disappears;
//  - inserted text joins a range only when the characters on both sides of
//    the insertion belong to it: typed inside it grows, typed at its start
//    or end stays outside;
//  - a report that removes as many characters as it adds while no line
//    holding a range changed its text (a change of character formats, as
//    the highlighter's own) moves nothing.
// A range may reach over line ends. Positions are document positions in
// UTF-16 units.
class MovingRanges : public QObject
{
    Q_OBJECT

public:
    struct Range
    {
        int start;
        int length;

        bool operator==(const Range &other) const { return start == other.start && length == other.length; }
    };

    // The part of a range on one line, from the line's start. A range that
    // goes on to the next line holds this line's separator as its last unit.
    struct Piece
    {
        int start;
        int length;
        bool continues;
    };
    // Most lines hold one or two pieces: kept inside the line's entry.
    using Pieces = QVarLengthArray<Piece, 2>;

    // Follows the document's changes from now on. Made before a
    // QSyntaxHighlighter is set on the document, it has moved its ranges
    // when the highlighter re-colours a changed line.
    explicit MovingRanges(QTextDocument *document, QObject *parent = nullptr);
    ~MovingRanges() override;

    // Replaces every range. `ranges` are in order, not overlapping, none
    // empty, inside the text; any other is left out.
    void set_ranges(const QVector<Range> &ranges);
    void clear();
    bool is_empty() const { return _lines.empty(); }

    // The pieces on line `block_number`, in order.
    const Pieces &pieces_of(int block_number) const;
    // Every range as it now lies, in order.
    QVector<Range> ranges() const;

Q_SIGNALS:
    // The pieces of lines first_block..last_block (numbers in the document
    // as it now is) changed: those lines must be drawn again.
    void lines_changed(int first_block, int last_block);

private:
    struct Line;
    // A range after the edit's removal, in document positions; `start` is
    // one before the first touched line when the range began above it, and
    // `end` one past the last touched line's end when it goes on below.
    struct Moved
    {
        int start;
        int end;
    };

    // Up to this many ranges are placed without a copy of the whole text.
    static constexpr int kFewRanges = 16;
    void place_in_text(const QVector<Range> &ranges);
    void place_by_lines(const QVector<Range> &ranges);
    // Adds the piece of [at, end) on line `number`; true when the range
    // goes on to the next line.
    bool add_piece(int number, QStringView line_text, int line_start, int at, int end);
    void on_contents_change(int from, int removed, int added);
    bool lines_unchanged(QTextBlock block, int first, int last) const;
    // Moves the pieces of the old lines first..last_old, which the edit
    // turned into the lines first..last_new.
    void move_pieces(const QTextBlock &first_block, int first, int last_old, int last_new, int old_end_last,
                     int from, int removed, int added);
    static std::unique_ptr<Line> make_line(QStringView text);
    // Lines first.. (old_count of them) become new_count lines; the ones
    // added are null.
    void resize_span(int first, int old_count, int new_count);
    // First and last line holding pieces, or {-1, -1}.
    std::pair<int, int> held_span() const;
    void drop_all();

    QTextDocument *_document;
    // One entry per line while any range is held (null for a line without
    // pieces); empty otherwise, so a document without ranges pays nothing.
    std::vector<std::unique_ptr<Line>> _lines;
    int _held_lines = 0;
    // The length of the text when the lines were last brought up to date.
    int _text_length = 0;
    std::vector<Moved> _moved;  // reused between edits
    Pieces _no_pieces;
};

Q_DECLARE_TYPEINFO(MovingRanges::Range, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(MovingRanges::Piece, Q_PRIMITIVE_TYPE);
