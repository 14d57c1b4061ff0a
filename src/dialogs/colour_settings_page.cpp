/*
 * Builds a scrolling grid with a header in row 0 and, below it, a label, a swatch, a text entry
 * and two picker buttons for each key of the colour table. Typing in an entry recolours its swatch
 * through ColourPickers::update_sample, and the buttons hand the same entry and swatch to the
 * pickers. The constructor reads the table and keeps no reference to it; from then on typed() and
 * fill_from() work on the row records gathered while the grid was built.
 */
#include "dialogs/colour_settings_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "colour/colour_table.h"
#include "dialogs/character_width.h"
#include "dialogs/colour_entry.h"
#include "dialogs/colour_pickers.h"
#include "dialogs/colour_swatch.h"

namespace {

// Space around the widget of every cell of a colour row.
const QMargins kRowCell(8, 5, 8, 5);

// Holds `content` with the row cell's space around it; `alignment` places
// it in the room left (none: it fills it).
QWidget *padded(QWidget *content, Qt::Alignment alignment, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(kRowCell);
    layout->setSpacing(0);
    content->setParent(cell);
    layout->addWidget(content, 0, alignment);
    return cell;
}

// The button comes back without a parent; the layout it is added to gives it one.
QPushButton *row_button(const QString &text, int characters)
{
    auto *button = new QPushButton(text);
    // Return in an entry of the dialog must press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    character_width::fix_button_width(button, characters);
    return button;
}

}  // namespace

ColourSettingsPage::ColourSettingsPage(const ColourPageDefinition &definition, const ColourTable &table,
                                       const QHash<QString, QString> &labels, ColourPickers &pickers,
                                       QWidget *popup_owner, QWidget *parent)
    : QScrollArea(parent),
      _definition(definition)
{
    setFrameShape(QFrame::NoFrame);
    // A scrollbar that is there from the start keeps the width left for the rows the same, whether
    // or not they overflow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows keep their natural size; the page scrolls over them.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *grid_holder = new QWidget;
    auto *grid = new QGridLayout(grid_holder);
    // The scroll area does not resize its widget, so the layout itself holds the widget at the
    // size its rows ask for.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    add_header(grid);
    // A key without a label is shown under its own name.
    for (const QString &key : table.keys())
        add_row(grid, key, labels.value(key, key), table.value(definition.theme, key), pickers, popup_owner);
    // The scroll area takes ownership of the holder, which had no parent until now.
    setWidget(grid_holder);
}

void ColourSettingsPage::add_header(QGridLayout *grid)
{
    QWidget *grid_holder = grid->parentWidget();
    QFont font = QApplication::font();
    font.setPointSize(9);
    font.setBold(true);
    const QStringList texts{QStringLiteral("項目"), QStringLiteral("色見本"), QStringLiteral("色コード"),
                            QStringLiteral("選択")};
    for (int column = 0; column < texts.size(); ++column) {
        auto *header = new QLabel(texts[column], grid_holder);
        header->setFont(font);
        header->setContentsMargins(8, 8, 8, 8);
        header->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grid->addWidget(header, 0, column);
        _headers << header;
    }
}

void ColourSettingsPage::add_row(QGridLayout *grid, const QString &key, const QString &label_text,
                                 const QString &value, ColourPickers &pickers, QWidget *popup_owner)
{
    QWidget *grid_holder = grid->parentWidget();
    // With the header in row 0 the count is 1, so the first key lands in row 1 and the next in row
    // 2.
    const int row = grid->rowCount();

    auto *label = new QLabel(label_text, grid_holder);
    label->setContentsMargins(kRowCell);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);

    auto *swatch = new ColourSwatch(QColor(value));
    grid->addWidget(padded(swatch, Qt::AlignCenter, grid_holder), row, 1);

    auto *entry = new ColourEntry(value.toUpper());
    grid->addWidget(padded(entry, {}, grid_holder), row, 2);
    // Connected after the entry has its first text, so only later changes come through here; the
    // swatch got its first colour from its constructor.
    connect(entry, &QLineEdit::textChanged, entry, [entry, swatch] { ColourPickers::update_sample(entry, swatch); });

    // Two buttons share this cell, so it gets a row layout of its own with the same margins that
    // padded() gives.
    auto *buttons = new QWidget(grid_holder);
    auto *button_row = new QHBoxLayout(buttons);
    button_row->setContentsMargins(kRowCell);
    button_row->setSpacing(0);
    QPushButton *choose = row_button(QStringLiteral("色選択"), 7);
    QPushButton *palette = row_button(QStringLiteral("パレット"), 8);
    button_row->addWidget(choose);
    button_row->addSpacing(3);
    button_row->addWidget(palette);
    grid->addWidget(buttons, row, 3, Qt::AlignCenter);
    // The entry is the context object, so both button connections end with it and cannot run on a
    // deleted entry. `pickers` is captured by reference and must outlive the rows.
    connect(choose, &QPushButton::clicked, entry, [&pickers, entry, swatch] { pickers.choose_for_entry(entry, swatch); });
    connect(palette, &QPushButton::clicked, entry,
            [&pickers, entry, swatch, popup_owner] { pickers.open_palette_popup(entry, swatch, popup_owner); });

    _rows << Row{key, label, swatch, entry, choose, palette};
}

ColourFormCheck::Page ColourSettingsPage::typed() const
{
    ColourFormCheck::Page page{_definition.title, {}};
    for (const Row &row : _rows)
        page.entries.append({row.key, row.entry->text()});
    return page;
}

void ColourSettingsPage::fill_from(const ColourTable &defaults)
{
    for (const Row &row : _rows) {
        QString value = defaults.value(_definition.theme, row.key);
        if (value.isEmpty())
            value = QStringLiteral("#000000");
        row.entry->setText(value);
        // setText emits textChanged only when the text differs from the present one; this direct
        // call brings the swatch in line when the text stays the same.
        ColourPickers::update_sample(row.entry, row.swatch);
    }
}
