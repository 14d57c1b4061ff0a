#pragma once

#include <QByteArray>
#include <QString>

// Decodes strict UTF-8 a chunk at a time, straight into the final text
// (the reader's Utf8Check counts its lines beforehand). Chunks end on
// character boundaries. CR LF and a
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
    // The text, once done.
    QString take_text();

private:
    void unify_line_ends(int from);

    const QByteArray &_bytes;
    int _chunk_size;
    int _in = 0;
    int _out = 0;
    bool _after_cr = false;
    QString _text;
};
