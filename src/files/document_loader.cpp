#include "files/document_loader.h"

#include <QTextCursor>
#include <QTextDocument>

#include "files/text_slices.h"

bool DocumentLoader::replace_text(QTextDocument &document, QString content, const Progress &progress)
{
    QTextCursor cursor(&document);
    // An empty edit leaves no undo step: the first slice must then start
    // one rather than join the user's last edit.
    bool step_started = !document.isEmpty();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();

    const QVector<int> ends = text_slices::ends(content, slice_size);
    const double total = content.size();
    for (int slice = ends.size() - 1; slice >= 0; --slice) {
        const int start = slice > 0 ? ends[slice - 1] : 0;
        if (step_started)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        step_started = true;
        cursor.setPosition(0);
        // The slice as it stands in `content`: the document copies it.
        cursor.insertText(QString::fromRawData(content.constData() + start, ends[slice] - start));
        cursor.endEditBlock();
        // realloc gives a shrunk large block's tail back to the system
        // without copying it.
        content.truncate(start);
        content.squeeze();
        if (progress && !progress((total - start) / total)) {
            document.undo();
            document.clearUndoRedoStacks(QTextDocument::RedoStack);
            return false;
        }
    }
    return true;
}
