#pragma once

#include <QString>
#include <functional>

class QTextDocument;

// Puts a file's text into a document: the whole old text is replaced by the
// new one as a single undoable edit, a slice at a time, with progress told
// between slices, so that the caller can keep the event loop running (and
// the user can cancel) during a large file. Each slice is an edit of its own
// for the document's observers but joins the same undo step.
//
// The slices go in from the last to the first, always at the start: the
// text already inserted is cut off the end of `content` and its memory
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

    // About a million UTF-16 units per slice: a hundred steps for a 100 MB
    // file of ASCII.
    static constexpr int slice_size = 1 << 20;

    // True when the document holds `content`. False when cancelled: the
    // document is then back to its old text and modified flag, with its
    // undo history as it was (the redo steps it had are gone). Needs the
    // document's undo history switched on.
    static bool replace_text(QTextDocument &document, QString content, const Progress &progress);
};
