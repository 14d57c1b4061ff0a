#include "files/loaded_text_step.h"

#include <QTextCursor>
#include <QTextDocument>

LoadedTextStep::LoadedTextStep(QTextDocument &document)
    : _document(document)
{
}

void LoadedTextStep::undo()
{
    // The raw text keeps every character as it is; its line separators go
    // back in as lines.
    _taken = _document.toRawText();
    QTextCursor cursor(&_document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void LoadedTextStep::redo()
{
    QTextCursor cursor(&_document);
    cursor.insertText(_taken);
    _taken = QString();
}
