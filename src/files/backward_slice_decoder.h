#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <future>
#include <optional>

// Hands out the decoded slices of a UTF-8 text from the last to the first
// (see text_slices), decoding the one before on a worker thread while the
// caller puts the one it was given into a document: the decoding costs the
// caller no time. Where no thread can be started, each slice is decoded
// when taken instead. The bytes of each slice handed out are given back to the
// system at once, so that the text is not held twice meanwhile.
class BackwardSliceDecoder
{
public:
    BackwardSliceDecoder(QByteArray utf8, int slice_size, int slice_lines);
    // Waits for the worker: it reads the bytes this object owns.
    ~BackwardSliceDecoder();

    BackwardSliceDecoder(const BackwardSliceDecoder &) = delete;
    BackwardSliceDecoder &operator=(const BackwardSliceDecoder &) = delete;

    bool done() const { return _next < 0; }
    // The next slice going back (waiting for its decoding if need be), or
    // nullopt when it is not well-formed UTF-8. Not when done().
    std::optional<QString> take();
    // How much of the text, 0 to 1, the slices taken so far make up.
    double fraction_taken() const;

private:
    void start_decoding(int slice);
    int start_of(int slice) const { return slice > 0 ? _ends[slice - 1] : 0; }

    QByteArray _utf8;
    const int _total;
    const QVector<int> _ends;
    int _next;  // the slice the worker decodes, -1 when none is left
    std::future<std::optional<QString>> _decoding;
};
