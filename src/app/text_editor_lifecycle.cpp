#include "app/text_editor.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTextDocument>

#include "app/text_area.h"

void TextEditor::_update_title()
{
    const QString name = filename && !filename->isEmpty() ? QFileInfo(*filename).fileName()
                                                          : QStringLiteral("無題");
    const QString marker = text->document()->isModified() ? QStringLiteral(" *") : QString();
    root->setWindowTitle(QStringLiteral("テキストエディタ - 碧硯綴帖 ver.2.17 - %1%2").arg(name, marker));
}

void TextEditor::_on_text_modified()
{
    if (text->document()->isModified())
        _update_title();
}

bool TextEditor::_confirm_discard()
{
    return true;  // Not built yet: no question is asked.
}

void TextEditor::new_file()
{
    _not_available_yet(QStringLiteral("新規作成"));
}

void TextEditor::_on_close()
{
    _closing = true;
    root->close();
}
