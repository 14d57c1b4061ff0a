/*
 * Handles changes of language and of the two marking switches, storing the new state before asking
 * for a highlight pass.
 */
#include "app/text_editor.h"

#include <QLabel>

// Not built yet: the highlight pass.
void TextEditor::highlight_syntax() {}

void TextEditor::change_language(const QString &lang)
{
    // Set first, because _update_language_display() builds the label from this member.
    language_mode = lang;
    _set_lexer(lang);
    _update_language_display();
    highlight_syntax();
}

void TextEditor::_set_lexer(const QString &) {}

void TextEditor::_update_language_display()
{
    language_label->setText(QStringLiteral("現在の言語モード：%1").arg(language_mode));
}

void TextEditor::toggle_zenkaku_highlight()
{
    highlight_zenkaku = !highlight_zenkaku;
    highlight_syntax();
}

void TextEditor::toggle_whitespace()
{
    show_whitespace = !show_whitespace;
    highlight_syntax();
}
