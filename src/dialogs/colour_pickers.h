#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ColourSwatch;
class Dialogs;
class PalettePopup;
class QLineEdit;
class QWidget;

// The ways to fill a colour row without typing, and the swatch that follows
// its entry. Each acts on one row, given as its entry and its swatch; none
// touches a colour table.
class ColourPickers
{
public:
    // `chooser_owner` owns the standard colour chooser; `window_opened`
    // learns of every palette popup as it opens.
    ColourPickers(Dialogs &dialogs, QWidget *chooser_owner, QStringList palette,
                  std::function<void(QWidget *)> window_opened);

    // The swatch shows the entry's value, or grey when it is none.
    static void update_sample(const QLineEdit *entry, ColourSwatch *sample_frame);

    // The standard colour chooser, starting from the entry's colour when it
    // holds one; a chosen colour goes into the entry in upper case.
    void choose_for_entry(QLineEdit *entry, ColourSwatch *sample_frame);

    // A new palette popup owned by `parent`, bound to this row.
    PalettePopup *open_palette_popup(QLineEdit *entry, ColourSwatch *sample_frame, QWidget *parent);

    // A palette colour chosen in `popup`: into the entry, the swatch, and
    // the popup closes.
    static void set_palette_colour(const QString &colour, QLineEdit *entry, ColourSwatch *sample_frame,
                                   QWidget *popup);

    static QString chooser_title();

private:
    Dialogs &_dialogs;
    QWidget *_chooser_owner;
    QStringList _palette;
    std::function<void(QWidget *)> _window_opened;
};
