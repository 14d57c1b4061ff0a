#include "highlight/moving_ranges.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {
// FNV-1a over the UTF-16 units: cheap, and with 64 bits two texts of a line
// practically never meet by chance.
quint64 text_hash(QStringView text)
{
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}
}  // namespace

// A line holding pieces, with what it was when they were last placed: its
// length tells where the line began once the lines above the end of an edit
// are gone, and the hash tells a change of formats from one of text.
struct MovingRanges::Line
{
    int length;  // UTF-16 units, without the separator
    quint64 hash;
    Pieces pieces;  // never empty
};

MovingRanges::MovingRanges(QTextDocument *document, QObject *parent)
    : QObject(parent),
      _document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &MovingRanges::on_contents_change);
}

MovingRanges::~MovingRanges() = default;

void MovingRanges::set_ranges(const QVector<Range> &ranges)
{
    const std::pair<int, int> before = held_span();
    drop_all();
    // A handful of ranges (the current match) is placed line by line from
    // the document; many are placed from one copy of the text.
    if (ranges.size() <= kFewRanges)
        place_by_lines(ranges);
    else
        place_in_text(ranges);
    if (_held_lines == 0)
        drop_all();
    const std::pair<int, int> after = held_span();
    if (before.first < 0 && after.first < 0)
        return;
    const int first = before.first < 0 ? after.first : after.first < 0 ? before.first : std::min(before.first, after.first);
    Q_EMIT lines_changed(first, std::max(before.second, after.second));
}

bool MovingRanges::add_piece(int number, QStringView line_text, int line_start, int at, int end)
{
    if (_lines.empty())
        _lines.resize(_document->blockCount());
    std::unique_ptr<Line> &line = _lines[number];
    if (!line) {
        line = make_line(line_text);
        ++_held_lines;
    }
    const int line_end = line_start + int(line_text.size()) + 1;
    line->pieces.append({at - line_start, std::min(end, line_end) - at, end > line_end});
    return end > line_end;
}

void MovingRanges::place_in_text(const QVector<Range> &ranges)
{
    // One copy of the text, whose positions are the document's (its lines
    // are separated by U+2029): lines are found and hashed without asking
    // the document for each.
    const QString text = _document->toRawText();
    _text_length = text.size();
    const auto separator_from = [&text](int position) {
        const int found = text.indexOf(QChar::ParagraphSeparator, position);
        return found < 0 ? int(text.size()) : found;
    };
    int number = 0;
    int line_start = 0;
    int separator = separator_from(0);
    const auto next_line = [&] {
        line_start = separator + 1;
        separator = separator_from(line_start);
        ++number;
    };
    int previous_end = 0;
    for (const Range &range : ranges) {
        const int end = range.start + range.length;
        if (range.length <= 0 || range.start < previous_end || end > _text_length)
            continue;
        previous_end = end;
        while (range.start > separator)
            next_line();
        for (int at = range.start;
             add_piece(number, QStringView(text).mid(line_start, separator - line_start), line_start, at, end);
             next_line())
            at = separator + 1;
    }
}

void MovingRanges::place_by_lines(const QVector<Range> &ranges)
{
    // The raw text leaves out the final line's separator.
    _text_length = _document->characterCount() - 1;
    int previous_end = 0;
    for (const Range &range : ranges) {
        const int end = range.start + range.length;
        if (range.length <= 0 || range.start < previous_end || end > _text_length)
            continue;
        previous_end = end;
        QTextBlock block = _document->findBlock(range.start);
        for (int at = range.start; add_piece(block.blockNumber(), block.text(), block.position(), at, end);
             block = block.next())
            at = block.position() + block.length();
    }
}

void MovingRanges::clear()
{
    const std::pair<int, int> before = held_span();
    drop_all();
    if (before.first >= 0)
        Q_EMIT lines_changed(before.first, before.second);
}

const MovingRanges::Pieces &MovingRanges::pieces_of(int block_number) const
{
    if (block_number < 0 || block_number >= int(_lines.size()) || !_lines[block_number])
        return _no_pieces;
    return _lines[block_number]->pieces;
}

QVector<MovingRanges::Range> MovingRanges::ranges() const
{
    QVector<Range> result;
    bool open = false;
    for (int number = 0; number < int(_lines.size()); ++number) {
        const Line *line = _lines[number].get();
        if (!line)
            continue;
        const int line_start = _document->findBlockByNumber(number).position();
        for (const Piece &piece : line->pieces) {
            if (open)
                result.last().length += piece.length;
            else
                result.append({line_start + piece.start, piece.length});
            open = piece.continues;
        }
    }
    return result;
}

void MovingRanges::on_contents_change(int from, int removed, int added)
{
    if (_lines.empty())
        return;
    // Qt counts the final paragraph separator in some reports (clearing the
    // document, filling an empty one); the text ends before it.
    const int text_length = _document->characterCount() - 1;
    removed = std::min(removed, _text_length - from);
    added = std::min(added, text_length - from);
    const int old_count = int(_lines.size());
    const int delta = _document->blockCount() - old_count;
    int first = -1;
    int last_new = -1;
    QTextBlock first_block;
    QTextBlock last_block;
    if (from >= 0 && removed >= 0 && added >= 0 && text_length - _text_length == added - removed) {
        first_block = _document->findBlock(from);
        last_block = _document->findBlock(from + added);
        first = first_block.blockNumber();
        last_new = last_block.blockNumber();
    }
    // As many separators left the touched stretch as the count of lines
    // fell, so the old lines first..last_old are the ones touched.
    const int last_old = last_new - delta;
    if (first < 0 || last_old < first || last_old >= old_count) {
        // A report that does not fit the text as last seen: no range can be
        // placed any more.
        drop_all();
        Q_EMIT lines_changed(0, _document->blockCount() - 1);
        return;
    }
    _text_length = text_length;

    bool touched_held = false;
    for (int number = first; number <= last_old && !touched_held; ++number)
        touched_held = bool(_lines[number]);
    if (!touched_held) {
        // Lines without pieces only: the others keep their places relative
        // to their lines.
        resize_span(first, last_old - first + 1, last_new - first + 1);
        return;
    }
    if (removed == added && delta == 0 && lines_unchanged(first_block, first, last_old))
        return;

    // The old end of the last touched line: the text after the edit is the
    // same, only shifted.
    const int old_end_last = last_block.position() + last_block.length() - 1 - (added - removed);
    move_pieces(first_block, first, last_old, last_new, old_end_last, from, removed, added);
    Q_EMIT lines_changed(first, last_new);
}

bool MovingRanges::lines_unchanged(QTextBlock block, int first, int last) const
{
    for (int number = first; number <= last; ++number, block = block.next()) {
        const Line *line = _lines[number].get();
        if (!line)
            continue;
        const QString text = block.text();
        if (text.size() != line->length || text_hash(text) != line->hash)
            return false;
    }
    return true;
}

void MovingRanges::move_pieces(const QTextBlock &first_block, int first, int last_old, int last_new,
                               int old_end_last, int from, int removed, int added)
{
    const int first_start = first_block.position();
    const int removed_end = from + removed;
    const auto after_removal = [&](int position) {
        return position <= from ? position : position >= removed_end ? position - removed : from;
    };

    // The touched ranges after the removal. One that began above the first
    // touched line starts one unit before it, and one that goes on below the
    // last ends one unit past it: the edit never reaches those units, and
    // they keep an insertion at the line's edge inside the range.
    Line *above = first > 0 ? _lines[first - 1].get() : nullptr;
    const bool from_above = above && above->pieces.last().continues;
    _moved.clear();
    bool open = from_above;
    int open_start = first_start - 1;
    for (int number = first; number <= last_old; ++number) {
        const Line *line = _lines[number].get();
        if (!line)
            continue;
        // The first touched line began where it begins now, and the last
        // one its old length before its old end; the lines between were
        // wholly removed.
        const int line_start = number == first ? first_start : number == last_old ? old_end_last - line->length : -1;
        const auto moved = [&](int offset) { return line_start < 0 ? from : after_removal(line_start + offset); };
        for (const Piece &piece : line->pieces) {
            if (!open)
                open_start = moved(piece.start);
            open = piece.continues;
            if (!open)
                _moved.push_back({open_start, moved(piece.start + piece.length)});
        }
    }
    if (open)
        _moved.push_back({open_start, after_removal(old_end_last + 1) + 1});

    // Ranges whose characters were all removed disappear; the insertion
    // grows the range it falls strictly inside and shifts those after it.
    _moved.erase(std::remove_if(_moved.begin(), _moved.end(), [](const Moved &range) { return range.end <= range.start; }),
                 _moved.end());
    for (Moved &range : _moved) {
        if (range.start < from && from < range.end) {
            range.end += added;
        } else if (range.start >= from) {
            range.start += added;
            range.end += added;
        }
    }
    if (from_above)
        above->pieces.last().continues = !_moved.empty() && _moved.front().end > first_start;

    // Cut into the new lines.
    std::vector<std::unique_ptr<Line>> fresh(last_new - first + 1);
    std::size_t next = 0;
    QTextBlock block = first_block;
    for (int number = first; number <= last_new; ++number, block = block.next()) {
        const int line_start = block.position();
        const int line_end = line_start + block.length();  // past the separator
        while (next < _moved.size() && _moved[next].end <= line_start)
            ++next;
        Pieces pieces;
        for (std::size_t i = next; i < _moved.size() && _moved[i].start < line_end; ++i) {
            const int start = std::max(_moved[i].start, line_start);
            const int end = std::min(_moved[i].end, line_end);
            pieces.append({start - line_start, end - start, _moved[i].end > line_end});
        }
        if (!pieces.isEmpty()) {
            fresh[number - first] = make_line(block.text());
            fresh[number - first]->pieces = pieces;
        }
    }

    for (int number = first; number <= last_old; ++number)
        _held_lines -= bool(_lines[number]);
    resize_span(first, last_old - first + 1, int(fresh.size()));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        _held_lines += bool(fresh[i]);
        _lines[first + i] = std::move(fresh[i]);
    }
    if (_held_lines == 0)
        drop_all();
}

std::unique_ptr<MovingRanges::Line> MovingRanges::make_line(QStringView text)
{
    return std::make_unique<Line>(Line{int(text.size()), text_hash(text), {}});
}

void MovingRanges::resize_span(int first, int old_count, int new_count)
{
    const auto at = _lines.begin() + first;
    if (new_count < old_count) {
        _lines.erase(at + new_count, at + old_count);
    } else if (new_count > old_count) {
        const std::size_t grow = new_count - old_count;
        const std::size_t tail = first + old_count;
        _lines.resize(_lines.size() + grow);
        std::move_backward(_lines.begin() + tail, _lines.end() - grow, _lines.end());
    }
}

std::pair<int, int> MovingRanges::held_span() const
{
    int first = -1;
    int last = -1;
    for (int number = 0; number < int(_lines.size()); ++number) {
        if (_lines[number]) {
            if (first < 0)
                first = number;
            last = number;
        }
    }
    return {first, last};
}

void MovingRanges::drop_all()
{
    std::vector<std::unique_ptr<Line>>().swap(_lines);
    _held_lines = 0;
}
