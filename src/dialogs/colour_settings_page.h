#pragma once

#include <QHash>
#include <QScrollArea>
#include <QVector>

#include "dialogs/colour_form_check.h"
#include "dialogs/colour_page_definition.h"

class ColourEntry;
class ColourPickers;
class ColourSwatch;
class ColourTable;
class QGridLayout;
class QLabel;
class QPushButton;

// One page of the colour settings: a header and one colour row per key of
// the inner table it edits, in the table's key order, in a list that
// scrolls vertically (by the scrollbar and by the mouse wheel).
class ColourSettingsPage : public QScrollArea
{
    Q_OBJECT

public:
    struct Row
    {
        QString key;
        QLabel *label;
        ColourSwatch *swatch;
        ColourEntry *entry;
        QPushButton *choose_button;   // "色選択"
        QPushButton *palette_button;  // "パレット"
    };

    // The rows show `table`'s values for the page's theme as they are now,
    // labelled from `labels` (key -> label). Palette popups opened from the
    // rows belong to `popup_owner`.
    ColourSettingsPage(const ColourPageDefinition &definition, const ColourTable &table,
                       const QHash<QString, QString> &labels, ColourPickers &pickers, QWidget *popup_owner,
                       QWidget *parent = nullptr);

    const ColourPageDefinition &definition() const { return _definition; }
    const QVector<QLabel *> &headers() const { return _headers; }
    const QVector<Row> &rows() const { return _rows; }

    // The entries' texts as typed, in row order.
    ColourFormCheck::Page typed() const;

    // Every entry takes `defaults`' value for its key and the page's theme
    // ("#000000" for a key the table lacks); every swatch follows.
    void fill_from(const ColourTable &defaults);

private:
    void add_header(QGridLayout *grid);
    void add_row(QGridLayout *grid, const QString &key, const QString &label, const QString &value,
                 ColourPickers &pickers, QWidget *popup_owner);

    ColourPageDefinition _definition;
    QVector<QLabel *> _headers;
    QVector<Row> _rows;
};
