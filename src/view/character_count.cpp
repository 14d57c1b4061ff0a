#include "view/character_count.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <numeric>

#include "text/code_points.h"

namespace {

// Lines read in one piece: reading a line at a time costs a lookup and an
// allocation each, which a whole-file edit pays a hundred thousand times.
constexpr int lines_per_read = 1024;

// The text from the start of `first` to the end of `last`, lines separated
// by U+2029.
QString text_of_lines(QTextDocument *document, const QTextBlock &first, const QTextBlock &last)
{
    QTextCursor span(document);
    span.setPosition(first.position());
    span.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    return span.selectedText();
}

// Appends the surrogate pairs of each line `text` makes once inserted: the
// document breaks inserted text at LF, CR LF, a lone CR, U+2029 and Qt's
// two frame marks. One pass with one test for most characters: a command
// on a whole file hands over every line of it.
void append_pairs_of_inserted(QStringView text, std::vector<int> &counts)
{
    const auto breaks_line = [](char16_t unit) {
        return unit == u'\n' || unit == u'\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1;
    };
    const QChar *const end = text.end();
    int pairs = 0;
    for (const QChar *at = text.begin();; ++at) {
        if (at != end) {
            const char16_t unit = at->unicode();
            // Between CR and U+2029: neither a line break nor a surrogate.
            if (unit > u'\r' && unit < 0x2029)
                continue;
            if (QChar::isHighSurrogate(unit)) {
                if (at + 1 != end && at[1].isLowSurrogate()) {
                    ++pairs;
                    ++at;
                }
                continue;
            }
            if (!breaks_line(unit))
                continue;
        }
        counts.push_back(pairs);
        pairs = 0;
        if (at == end)
            break;
        if (at->unicode() == u'\r' && at + 1 != end && at[1] == QLatin1Char('\n'))
            ++at;
    }
}

}  // namespace

CharacterCount::CharacterCount(QTextDocument *document)
    : QObject(document),
      _document(document)
{
    count_every_line();
    follow(true);
}

void CharacterCount::count_every_line()
{
    _pairs_by_line.clear();
    _pairs_by_line.reserve(_document->blockCount());
    append_counts(_document->firstBlock(), _document->lastBlock(), _pairs_by_line);
    _pairs = std::accumulate(_pairs_by_line.begin(), _pairs_by_line.end(), 0);
}

void CharacterCount::append_counts(QTextBlock first, const QTextBlock &last, std::vector<int> &counts)
{
    // A lone surrogate (half of a pair cut by an edit) counts as a character
    // of its own, as everywhere else in the editor: only whole pairs count.
    while (first.isValid()) {
        QTextBlock piece_end = first;
        for (int line = 1; line < lines_per_read && piece_end != last && piece_end.next().isValid(); ++line)
            piece_end = piece_end.next();
        const QString text = text_of_lines(_document, first, piece_end);
        for (QStringView line : QStringView(text).split(QChar::ParagraphSeparator))
            counts.push_back(int(line.size()) - code_points::count(line));
        if (piece_end == last)
            break;
        first = piece_end.next();
    }
}

void CharacterCount::follow(bool follow)
{
    if (follow)
        connect(_document, &QTextDocument::contentsChange, this, &CharacterCount::on_change);
    else
        disconnect(_document, &QTextDocument::contentsChange, this, &CharacterCount::on_change);
}

CharacterCount::Replacement::Replacement(CharacterCount &count, bool new_text_has_surrogates)
    : _count(count),
      _new_text_has_surrogates(new_text_has_surrogates)
{
    _count.follow(false);
}

CharacterCount::Replacement::~Replacement()
{
    // Unfinished, the old text is back, and with it the count kept.
    if (_finished && _new_text_has_surrogates) {
        _count.count_every_line();
    } else if (_finished) {
        _count._pairs_by_line.assign(_count._document->blockCount(), 0);
        _count._pairs = 0;
    }
    _count.follow(true);
}

int CharacterCount::total() const
{
    return _document->characterCount() - 1 - _pairs;
}

void CharacterCount::on_change(int position, int, int added)
{
    if (_rewrite) {
        const KnownLines known = std::move(*_rewrite);
        _rewrite.reset();
        // Announced lines that do not add up to the document's lines are
        // read back like any other change.
        const int lines = int(_pairs_by_line.size());
        if (known.first_line >= 0 && known.old_line_count >= 0 && known.first_line + known.old_line_count <= lines
            && lines - known.old_line_count + int(known.counts.size()) == _document->blockCount()) {
            replace_counts(known.first_line, known.old_line_count, known.counts);
            return;
        }
    }
    // The lines before the change are as they were; the change's new lines
    // stand in for its old ones, whose number follows from the change of the
    // line count.
    const QTextBlock first = _document->findBlock(position);
    QTextBlock last = _document->findBlock(position + added);
    if (!last.isValid())
        last = _document->lastBlock();
    const int first_line = first.isValid() ? first.blockNumber() : 0;
    const int new_lines = last.blockNumber() - first_line + 1;
    const int line_delta = _document->blockCount() - int(_pairs_by_line.size());
    const int old_lines = std::clamp(new_lines - line_delta, 0, int(_pairs_by_line.size()) - first_line);

    std::vector<int> counts;
    counts.reserve(new_lines);
    append_counts(first.isValid() ? first : _document->firstBlock(), last, counts);
    replace_counts(first_line, old_lines, counts);
}

void CharacterCount::replace_counts(int first_line, int old_lines, const std::vector<int> &counts)
{
    const auto old_begin = _pairs_by_line.begin() + first_line;
    _pairs -= std::accumulate(old_begin, old_begin + old_lines, 0);
    _pairs += std::accumulate(counts.begin(), counts.end(), 0);
    const int new_lines = int(counts.size());
    // In place where old and new lines overlap: a typed character must not
    // move the counts of all the lines after it.
    const int kept = std::min(old_lines, new_lines);
    std::copy(counts.begin(), counts.begin() + kept, old_begin);
    if (old_lines > kept)
        _pairs_by_line.erase(old_begin + kept, old_begin + old_lines);
    else if (new_lines > kept)
        _pairs_by_line.insert(old_begin + kept, counts.begin() + kept, counts.end());
}

CharacterCount::Rewrite::Rewrite(CharacterCount &count, int first_line, int old_line_count,
                                 const QVector<QStringView> &new_lines)
    : _count(count)
{
    KnownLines known{first_line, old_line_count, {}};
    known.counts.reserve(new_lines.size());
    for (QStringView text : new_lines)
        append_pairs_of_inserted(text, known.counts);
    _count._rewrite = std::move(known);
}

CharacterCount::Rewrite::~Rewrite()
{
    // Still there when the command changed nothing.
    _count._rewrite.reset();
}
