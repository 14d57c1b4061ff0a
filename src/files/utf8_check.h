#pragma once

#include <QByteArray>

// Checks that bytes are strict UTF-8, a chunk at a time so that a caller
// can show progress between chunks, without decoding them, and counts what
// the editor must know before the text goes in: its lines (a line feed, a
// CR LF and a lone CR each end one), whether any character lies beyond the
// BMP, and whether it holds characters the text area cannot keep. Accepts
// exactly what ChunkedUtf8Decoder accepts.
class Utf8Check
{
public:
    static constexpr int default_chunk_size = 4 << 20;

    // `bytes` must outlive the check.
    explicit Utf8Check(const QByteArray &bytes, int chunk_size = default_chunk_size);

    // Checks the next chunk; false when it is not well-formed, which ends
    // the check.
    bool step();
    bool done() const { return _in == _bytes.size(); }
    double fraction() const { return _bytes.isEmpty() ? 1.0 : double(_in) / _bytes.size(); }
    // Once done: line ends plus one.
    int line_count() const { return _line_ends + 1; }
    bool has_surrogates() const { return _has_surrogates; }
    // Whether the text holds U+2029 or U+FDD0/U+FDD1: the text area keeps
    // its lines apart with the first and its frames with the others, so it
    // would turn each into a line break, and a save would write that.
    bool has_structure_marks() const { return _has_structure_marks; }

private:
    const QByteArray &_bytes;
    int _chunk_size;
    int _in = 0;
    int _line_ends = 0;
    bool _has_surrogates = false;
    bool _has_structure_marks = false;
};
