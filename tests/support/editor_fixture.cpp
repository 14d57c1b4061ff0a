#include "support/editor_fixture.h"

#include <QTextDocument>

#include "text/plain_text.h"
#include "view/text_area.h"

EditorFixture::EditorFixture()
    : root(new QMainWindow)
{
    // As in the program: closing the main window destroys it.
    root->setAttribute(Qt::WA_DeleteOnClose);
    editor = new TextEditor(root, &dialogs);
}

EditorFixture::~EditorFixture()
{
    delete root.data();
}

QString EditorFixture::path(const QString &name) const
{
    return dir.filePath(name);
}

bool EditorFixture::modified() const
{
    return editor->text->document()->isModified();
}

QString EditorFixture::content() const
{
    // Every character as the document holds it: toPlainText() shows no-break
    // spaces as blanks and U+2028 as a line feed.
    return plain_text::with_line_feeds(editor->text->document()->toRawText());
}

QString EditorFixture::title(const QString &end)
{
    return QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - ") + end;
}

void EditorFixture::open(const QString &file)
{
    dialogs.open_paths.enqueue(file);
    editor->open_file();
}
