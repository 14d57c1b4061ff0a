#pragma once

#include <QTextBlock>
#include <functional>

class LineData;

// The lines that hold formats and kept tokens (a LineData), oldest
// formatted first. A line that was on screen keeps its tokens, its formats
// and the glyphs its paint left in its layout, about 2 KB for a line of
// code: reading down a file of millions of lines would keep them all. Past
// the capacity, the oldest lines are let go; a line coming back on screen
// is lexed and formatted again, as one never shown is.
class FormattedLines
{
public:
    explicit FormattedLines(int capacity);
    ~FormattedLines();
    FormattedLines(const FormattedLines &) = delete;
    FormattedLines &operator=(const FormattedLines &) = delete;

    // `data`, the LineData of `block`, was just formatted.
    void formatted(LineData &data, const QTextBlock &block);
    // While more lines than the capacity are held, offers the oldest to
    // `release`, which lets it go (deleting its LineData) and returns true,
    // or returns false to keep it as if just formatted (a line on screen).
    void trim(const std::function<bool(const QTextBlock &)> &release);
    void set_capacity(int capacity);
    int size() const { return _size; }

private:
    friend class LineData;
    void unlink(LineData &data);

    int _capacity;
    int _size = 0;
    LineData *_oldest = nullptr;
    LineData *_newest = nullptr;
};
