#pragma once

#include <QByteArray>
#include <QString>

// Decodes strict UTF-8 a chunk at a time, straight into the final text, so
// that a caller can show progress and keep the event loop running between
// chunks of a large file. Chunks end on character boundaries. CR LF and a
// lone CR become LF, also where the CR ends one chunk and its LF begins the
// next. A single ill-formed sequence fails the whole decoding.
class ChunkedUtf8Decoder
{
public:
    static constexpr int default_chunk_size = 4 << 20;

    // `bytes` must outlive the decoder.
    explicit ChunkedUtf8Decoder(const QByteArray &bytes, int chunk_size = default_chunk_size);

    // Decodes the next chunk; false when it is not well-formed, which ends
    // the decoding.
    bool step();
    bool done() const { return _in == _bytes.size(); }
    double fraction() const { return _bytes.isEmpty() ? 1.0 : double(_in) / _bytes.size(); }
    // The text, once done.
    QString take_text();
    // Its number of lines: line feeds plus one.
    int line_count() const { return _line_feeds + 1; }
    // Whether it holds a character beyond the BMP (a surrogate pair).
    bool has_surrogates() const { return _has_surrogates; }

private:
    void unify_line_ends(int from);

    const QByteArray &_bytes;
    int _chunk_size;
    int _in = 0;
    int _out = 0;
    bool _after_cr = false;
    int _line_feeds = 0;
    bool _has_surrogates = false;
    QString _text;
};
