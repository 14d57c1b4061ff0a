#include "files/document_loader.h"

#include <QTextCursor>
#include <QTextDocument>

#include "files/text_slices.h"

void DocumentLoader::replace_text(QTextDocument &document, const QString &content, const Progress &progress)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    int start = 0;
    for (const int end : text_slices::ends(content, slice_size)) {
        cursor.insertText(content.mid(start, end - start));
        start = end;
        if (progress)
            progress(double(end) / content.size());
    }
    cursor.endEditBlock();
}
