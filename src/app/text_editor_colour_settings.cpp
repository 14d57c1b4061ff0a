#include "app/text_editor.h"

void TextEditor::open_color_settings_window()
{
    _not_available_yet(QStringLiteral("色指定"));
}
