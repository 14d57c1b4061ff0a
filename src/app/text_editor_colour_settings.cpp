/*
 * Opens the colour settings dialog and passes the colour operations on to the dialog and to one
 * shared ColourPickers object. The dialog reports back by signals: `applied` makes the editor put
 * the colours into effect, `closed` allows the next opening.
 */
#include "app/text_editor.h"

#include <QMainWindow>

#include "app/application_keys.h"
#include "dialogs/colour_page_definition.h"
#include "dialogs/colour_settings_dialog.h"

void TextEditor::open_color_settings_window()
{
    // The flag, not the _color_window pointer, decides whether a dialog is open; only the closed
    // signal connected below clears it here.
    if (_color_window_open)
        return;
    _color_window_open = true;
    auto *dialog = new ColourSettingsDialog(
        {{syntax_colors, text_mode_colors, zenkaku_colors},
         {_default_syntax_colors, _default_text_mode_colors, _default_zenkaku_colors},
         color_labels,
         *_dialogs,
         _colour_pickers()},
        root);
    _color_window = dialog;
    _keys->add_window(dialog);
    connect(dialog, &ColourSettingsDialog::applied, this, [this] { _apply_color_configuration(); });
    connect(dialog, &ColourSettingsDialog::closed, this, [this] { _color_window_open = false; });
    dialog->show();
}

ColourSettingsDialog *TextEditor::color_window() const
{
    // A QPointer turns null by itself once the dialog is deleted.
    return _color_window;
}

QString TextEditor::_color_label_group(const QString &title) const
{
    return ColourPageDefinition::label_group(title);
}

void TextEditor::_reset_color_dialog(ColourSettingsDialog &dialog)
{
    dialog.reset_to_defaults();
}

void TextEditor::_update_color_sample(QLineEdit *entry, ColourSwatch *sample_frame)
{
    ColourPickers::update_sample(entry, sample_frame);
}

void TextEditor::_choose_color_for_entry(QLineEdit *entry, ColourSwatch *sample_frame)
{
    _colour_pickers().choose_for_entry(entry, sample_frame);
}

void TextEditor::_open_palette_popup(QLineEdit *entry, ColourSwatch *sample_frame, QWidget *parent)
{
    _colour_pickers().open_palette_popup(entry, sample_frame, parent);
}

void TextEditor::_set_palette_color(const QString &color, QLineEdit *entry, ColourSwatch *sample_frame,
                                    QWidget *popup)
{
    ColourPickers::set_palette_colour(color, entry, sample_frame, popup);
}

// Made on the first call and kept, so later calls return the same object.
ColourPickers &TextEditor::_colour_pickers()
{
    if (!_pickers) {
        // The chooser is the main window's; palette popups take the
        // application keys like every window of the editor.
        _pickers = std::make_unique<ColourPickers>(*_dialogs, root, color_palette,
                                                   [this](QWidget *window) { _keys->add_window(window); });
    }
    return *_pickers;
}
