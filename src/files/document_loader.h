#pragma once

#include <QByteArray>
#include <functional>

class QTextDocument;

// Puts a file's text into a document: the whole old text is replaced by the
// new one as a single undoable edit, a slice at a time, with progress told
// between slices, so that the caller can keep the event loop running (and
// the user can cancel) during a large file. The slices are decoded from
// UTF-8 on a worker thread meanwhile (BackwardSliceDecoder). Each slice is
// an edit of its own for the document's observers but joins the same undo
// step.
//
// The slices go in from the last to the first, always at the start: the
// bytes already inserted are cut off the end of the file's and their memory
// given back, so that the file's text is not held twice.
//
// Into an empty document without undo steps (a fresh window, the usual
// open) the text goes in with the history switched off and a single step
// of our own (LoadedTextStep) is added: Qt would otherwise record two steps
// for each line, and copy that record whenever it doubles.
class DocumentLoader
{
public:
    // Told the share of the text inserted so far, 0 to 1, after each slice;
    // returning false cancels the load.
    using Progress = std::function<bool(double fraction)>;

    // About a million bytes per slice: a hundred steps for a 100 MB file;
    // and at most 32,768 lines (about 0.1 s of insertion for short lines).
    static constexpr int slice_size = 1 << 20;
    static constexpr int slice_lines = 1 << 15;

    enum class Outcome { Loaded, Cancelled, NotUtf8 };

    // Loaded when the document holds the text of `utf8` (checked by the
    // reader; a slice that is not UTF-8 after all gives NotUtf8). Otherwise
    // the document is back to its old text and modified flag, with its undo
    // history as it was (the redo steps it had are gone). Needs the
    // document's undo history switched on.
    static Outcome replace_text(QTextDocument &document, QByteArray utf8, const Progress &progress);
};
