#include "files/document_loader.h"

#include <QTextCursor>
#include <QTextDocument>

#include "files/loaded_text_step.h"
#include "files/text_slices.h"

namespace {

// Inserts `content` at the start of the document, slice by slice from the
// last, each between `open_edit(first slice?)` and the cursor's
// endEditBlock(). False when the progress asked to stop.
bool insert_slices(QTextCursor &cursor, QString &content, const DocumentLoader::Progress &progress,
                   const std::function<void(bool)> &open_edit)
{
    const QVector<int> ends = text_slices::ends(content, DocumentLoader::slice_size);
    const double total = content.size();
    for (int slice = ends.size() - 1; slice >= 0; --slice) {
        const int start = slice > 0 ? ends[slice - 1] : 0;
        open_edit(slice == ends.size() - 1);
        cursor.setPosition(0);
        // The slice as it stands in `content`: the document copies it.
        cursor.insertText(QString::fromRawData(content.constData() + start, ends[slice] - start));
        cursor.endEditBlock();
        // realloc gives a shrunk large block's tail back to the system
        // without copying it.
        content.truncate(start);
        content.squeeze();
        if (progress && !progress((total - start) / total))
            return false;
    }
    return true;
}

// An empty document without history has nothing for the load to keep: the
// text goes in with the history switched off, and one step of our own
// takes it out again.
bool load_into_empty(QTextDocument &document, QString &content, const DocumentLoader::Progress &progress)
{
    const bool was_modified = document.isModified();
    document.setUndoRedoEnabled(false);  // also drops the redo steps, as an edit would
    QTextCursor cursor(&document);
    const bool loaded = insert_slices(cursor, content, progress, [&cursor](bool) { cursor.beginEditBlock(); });
    if (!loaded) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
    document.setUndoRedoEnabled(true);
    if (!loaded)
        document.setModified(was_modified);
    else if (!document.isEmpty())  // an empty file changes nothing to undo
        document.appendUndoItem(new LoadedTextStep(document));
    return loaded;
}

}  // namespace

bool DocumentLoader::replace_text(QTextDocument &document, QString content, const Progress &progress)
{
    if (document.isEmpty() && !document.isUndoAvailable())
        return load_into_empty(document, content, progress);

    QTextCursor cursor(&document);
    // An empty edit leaves no undo step: the first slice must then start
    // one rather than join the user's last edit.
    const bool step_started = !document.isEmpty();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();

    const bool loaded = insert_slices(cursor, content, progress, [&cursor, step_started](bool first) {
        if (first && !step_started)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
    });
    if (!loaded) {
        document.undo();
        document.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    return loaded;
}
