#include "files/document_loader.h"

#include <QTextCursor>
#include <QTextDocument>

#include "files/backward_slice_decoder.h"
#include "files/loaded_text_step.h"

namespace {

// Inserts the slices at the start of the document, from the last, each
// between `open_edit(first slice?)` and the cursor's endEditBlock().
DocumentLoader::Outcome insert_slices(QTextCursor &cursor, BackwardSliceDecoder &slices,
                                      const DocumentLoader::Progress &progress,
                                      const std::function<void(bool)> &open_edit)
{
    for (bool first = true; !slices.done(); first = false) {
        const std::optional<QString> slice = slices.take();
        if (!slice)
            return DocumentLoader::Outcome::NotUtf8;
        open_edit(first);
        cursor.setPosition(0);
        cursor.insertText(*slice);
        cursor.endEditBlock();
        if (progress && !progress(slices.fraction_taken()))
            return DocumentLoader::Outcome::Cancelled;
    }
    return DocumentLoader::Outcome::Loaded;
}

// An empty document without history has nothing for the load to keep: the
// text goes in with the history switched off, and one step of our own
// takes it out again.
DocumentLoader::Outcome load_into_empty(QTextDocument &document, BackwardSliceDecoder &slices,
                                        const DocumentLoader::Progress &progress)
{
    const bool was_modified = document.isModified();
    document.setUndoRedoEnabled(false);  // also drops the redo steps, as an edit would
    QTextCursor cursor(&document);
    const DocumentLoader::Outcome outcome =
        insert_slices(cursor, slices, progress, [&cursor](bool) { cursor.beginEditBlock(); });
    const bool loaded = outcome == DocumentLoader::Outcome::Loaded;
    if (!loaded) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
    document.setUndoRedoEnabled(true);
    if (!loaded)
        document.setModified(was_modified);
    else if (!document.isEmpty())  // an empty file changes nothing to undo
        document.appendUndoItem(new LoadedTextStep(document));
    return outcome;
}

}  // namespace

DocumentLoader::Outcome DocumentLoader::replace_text(QTextDocument &document, QByteArray utf8,
                                                     const Progress &progress)
{
    BackwardSliceDecoder slices(std::move(utf8), slice_size, slice_lines);
    if (document.isEmpty() && !document.isUndoAvailable())
        return load_into_empty(document, slices, progress);

    const int steps_before = document.availableUndoSteps();
    QTextCursor cursor(&document);
    // Two steps, as a removal and an insertion are: the first undo empties
    // the document, the next one brings its old text back. (An empty
    // document has nothing to remove and no step for it.)
    if (!document.isEmpty()) {
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }
    const Outcome outcome = insert_slices(cursor, slices, progress, [&cursor](bool first) {
        if (first)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
    });
    if (outcome != Outcome::Loaded) {
        while (document.availableUndoSteps() > steps_before)
            document.undo();
        document.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    return outcome;
}
