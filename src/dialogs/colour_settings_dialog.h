#pragma once

#include <QDialog>
#include <QVector>

#include "colour/default_colours.h"
#include "dialogs/colour_tables_of.h"

class ColourPickers;
class ColourSettingsPage;
class Dialogs;
class QPushButton;
class QTabWidget;

// The window "色指定": every user colour of both themes on six pages, one
// colour row per table key. Apply checks every entry of every page and
// writes them all into the working tables, or none; cancel, the close
// button and Escape discard the edits; reset refills the entries with the
// defaults. Opened with show(): it runs on events, application-modal.
class ColourSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        WorkingColourTables working;
        DefaultColourTables defaults;
        const ColourLabels &labels;
        Dialogs &dialogs;
        ColourPickers &pickers;
    };

    ColourSettingsDialog(const Setup &setup, QWidget *owner);

    QTabWidget *notebook() const { return _notebook; }
    // The pages in tab order, each with its inner table and its entries.
    const QVector<ColourSettingsPage *> &pages() const { return _pages; }
    QPushButton *reset_button() const { return _reset_button; }
    QPushButton *apply_button() const { return _apply_button; }
    QPushButton *cancel_button() const { return _cancel_button; }

    // "適用": all entries good -> every table written, applied() and closed;
    // otherwise one error box naming the bad entries, and nothing written.
    void apply_all();
    // Closes the dialog and its palette popups, discarding the edits.
    void on_close();
    // "初期値に戻す": every entry and swatch shows its default.
    void reset_to_defaults();

    // Escape and the window's close button end here.
    void reject() override;

Q_SIGNALS:
    // The working tables were written.
    void applied();
    // The dialog is closing; it is deleted when the event loop comes back.
    void closed();

private:
    void build_color_page(const ColourPageDefinition &definition);
    QWidget *build_button_row();

    Setup _setup;
    QTabWidget *_notebook = nullptr;
    QVector<ColourSettingsPage *> _pages;
    QPushButton *_reset_button = nullptr;
    QPushButton *_apply_button = nullptr;
    QPushButton *_cancel_button = nullptr;
    bool _closing = false;
};
