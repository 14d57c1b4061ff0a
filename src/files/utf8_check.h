#pragma once

#include <QByteArray>

// Checks that bytes are strict UTF-8, a chunk at a time so that a caller
// can show progress between chunks, without decoding them, and counts what
// the editor must know before the text goes in: its lines (a line feed, a
// CR LF and a lone CR each end one) and whether any character lies beyond
// the BMP. Accepts exactly what ChunkedUtf8Decoder accepts.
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

private:
    const QByteArray &_bytes;
    int _chunk_size;
    int _in = 0;
    int _line_ends = 0;
    bool _has_surrogates = false;
};
