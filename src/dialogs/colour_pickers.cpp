/*
 * Fills a colour row from the standard chooser or from a palette popup. Either way the colour goes
 * into the entry as upper-case text, and update_sample then sets the swatch from that text. The
 * chooser hands back its colour from a single call, while a popup reports by signal after
 * open_palette_popup has returned.
 */
#include "dialogs/colour_pickers.h"

#include <QLineEdit>
#include <QPointer>

#include "colour/hex_colour.h"
#include "dialogs/colour_swatch.h"
#include "dialogs/palette_popup.h"
#include "dialogs/sample_colour.h"
#include "text/dialogs.h"

ColourPickers::ColourPickers(Dialogs &dialogs, QWidget *chooser_owner, QStringList palette,
                             std::function<void(QWidget *)> window_opened)
    : _dialogs(dialogs),
      _chooser_owner(chooser_owner),
      _palette(std::move(palette)),
      _window_opened(std::move(window_opened))
{
}

QString ColourPickers::chooser_title()
{
    return QStringLiteral("色を選択");
}

void ColourPickers::update_sample(const QLineEdit *entry, ColourSwatch *sample_frame)
{
    sample_frame->set_colour(sample_colour::of_text(entry->text()));
}

void ColourPickers::choose_for_entry(QLineEdit *entry, ColourSwatch *sample_frame)
{
    const QString current = HexColour::strip(entry->text());
    // QColor reads the three-digit form as well, so "#abc" needs no widening first.
    const QColor initial = HexColour::is_valid(current) ? QColor(current) : QColor();
    // The row may go while the chooser waits (its dialog closed meanwhile).
    const QPointer<QLineEdit> entry_alive(entry);
    const QPointer<ColourSwatch> sample_alive(sample_frame);
    const QColor chosen = _dialogs.choose_color(_chooser_owner, chooser_title(), initial);
    // A QPointer turns null when its widget is destroyed, so this test must come before the plain
    // pointers are used again.
    if (!chosen.isValid() || !entry_alive || !sample_alive)
        return;
    // HexRgb leaves out alpha and gives lower-case digits; toUpper brings the text to the stored
    // form.
    entry->setText(chosen.name(QColor::HexRgb).toUpper());
    update_sample(entry, sample_frame);
}

PalettePopup *ColourPickers::open_palette_popup(QLineEdit *entry, ColourSwatch *sample_frame, QWidget *parent)
{
    auto *popup = new PalettePopup(_palette, parent);
    // With the popup as context the connection ends with it. The lambda holds plain pointers, so
    // the row must live as long as the popup can emit.
    QObject::connect(popup, &PalettePopup::colour_chosen, popup,
                     [entry, sample_frame, popup](const QString &colour) {
                         set_palette_colour(colour, entry, sample_frame, popup);
                     });
    // Runs before show(), so the listener knows the popup before it appears. The test is needed
    // because calling an empty std::function throws.
    if (_window_opened)
        _window_opened(popup);
    popup->show();
    return popup;
}

void ColourPickers::set_palette_colour(const QString &colour, QLineEdit *entry, ColourSwatch *sample_frame,
                                       QWidget *popup)
{
    entry->setText(colour.toUpper());
    update_sample(entry, sample_frame);
    popup->close();
}
