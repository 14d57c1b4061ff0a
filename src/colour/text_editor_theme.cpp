/*
 * Records the editor's theme by storing "dark" or "light" in theme_mode, the same names that
 * ColourTable::theme_index compares against.
 */
#include "app/text_editor.h"

// Not built yet: themes and tag styles.
void TextEditor::set_dark_theme()
{
    theme_mode = QStringLiteral("dark");
}

void TextEditor::set_light_theme()
{
    theme_mode = QStringLiteral("light");
}

void TextEditor::_configure_tags() {}
void TextEditor::_configure_search_tag() {}
void TextEditor::_configure_whitespace_tag() {}
void TextEditor::_apply_color_configuration() {}
