#include "app/text_editor.h"

#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"

#include <QLabel>

#include "view/text_area.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/colour_refresh.h"
#include "highlight/language_modes.h"

void TextEditor::highlight_syntax()
{
    // Text changes are coloured as they happen; a pass brings the visible
    // lines up to date and puts the search tags back on top.
    _highlighter->ensure_visible(text->first_visible_block_number(), text->last_visible_block_number());
    _colour_refresh->keep_search_tags_on_top();
}

void TextEditor::change_language(const QString &lang)
{
    language_mode = lang;
    _set_lexer(lang);
    current_comment_token = comment_tokens.value(lang, QStringLiteral("#"));
    _colour_refresh->restyle(_tag_colour_source());
    _update_language_display();
    highlight_syntax();
}

void TextEditor::_set_lexer(const QString &lang)
{
    lexer = &lexer_service.lexer_for(lang);
    // The text mode colours by character class and never uses its lexer.
    const LanguageMode *mode = language_modes::find(language_mode);
    _highlighter->set_lexer(mode && mode->has_lexer() ? lexer : nullptr);
}

void TextEditor::_update_language_display()
{
    language_label->setText(QStringLiteral("現在の言語モード：%1").arg(language_mode));
}

QString TextEditor::_token_color(int token_type) const
{
    return syntax_colors.value(theme_mode, lexer_service.token_types().colour_key(token_type));
}

void TextEditor::toggle_zenkaku_highlight()
{
    highlight_zenkaku = !highlight_zenkaku;
    _colour_refresh->set_marks(highlight_zenkaku, show_whitespace);
    highlight_syntax();
}

void TextEditor::toggle_whitespace()
{
    show_whitespace = !show_whitespace;
    _colour_refresh->set_marks(highlight_zenkaku, show_whitespace);
    highlight_syntax();
}
