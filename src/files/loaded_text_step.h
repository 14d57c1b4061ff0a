#pragma once

#include <QAbstractUndoItem>
#include <QString>

class QTextDocument;

// The undo step of a file's text loaded into an empty document with the
// undo history switched off: undo empties the document again, redo puts the
// text back. A document loaded that way records no step for each of its
// lines, which for a large file is hundreds of megabytes of history and a
// stall each time that history doubles. The document owns the step once it
// is appended.
class LoadedTextStep : public QAbstractUndoItem
{
public:
    explicit LoadedTextStep(QTextDocument &document);

    void undo() override;
    void redo() override;

private:
    QTextDocument &_document;
    QString _taken;  // the text while the load is undone
};
