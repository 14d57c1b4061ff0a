#include "app/text_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

#include "view/text_area.h"

void TextEditor::undo()
{
    text->undo();
}

void TextEditor::redo()
{
    text->redo();
}

void TextEditor::cut()
{
    text->cut();
}

void TextEditor::copy()
{
    text->copy();
}

void TextEditor::paste()
{
    text->paste();
}

void TextEditor::select_all()
{
    // The selection covers the whole buffer; the cursor ends at the end of
    // the document and is scrolled into view.
    text->selectAll();
    text->ensureCursorVisible();
}

void TextEditor::copy_all_text()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(buffer_text());
}

void TextEditor::clear_text()
{
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void TextEditor::remove_trailing_spaces()
{
    _not_available_yet(QStringLiteral("行末空白を削除"));
}

void TextEditor::comment_selection()
{
    _not_available_yet(QStringLiteral("コメント"));
}

void TextEditor::uncomment_selection()
{
    _not_available_yet(QStringLiteral("アンコメント"));
}

void TextEditor::add_prefix_to_lines()
{
    _not_available_yet(QStringLiteral("行頭に文字追加"));
}

void TextEditor::remove_prefix_by_length()
{
    _not_available_yet(QStringLiteral("行頭から文字削除"));
}

bool TextEditor::_on_auto_indent(QKeyEvent *)
{
    return false;  // Not built yet: Return inserts a plain line break.
}
