#include "app/text_editor.h"

void TextEditor::open_search_window()
{
    _not_available_yet(QStringLiteral("検索・置換"));
}

void TextEditor::open_goto_window()
{
    _not_available_yet(QStringLiteral("指定行へジャンプ"));
}
