/*
 * Sends the open, save and save-as commands to one shared call with their labels.
 */
#include "app/text_editor.h"

// Not built yet: files.
void TextEditor::open_file()
{
    _not_available_yet(QStringLiteral("開く"));
}

void TextEditor::save_file()
{
    _not_available_yet(QStringLiteral("保存(上書き)"));
}

void TextEditor::save_file_as()
{
    _not_available_yet(QStringLiteral("別名で保存"));
}
