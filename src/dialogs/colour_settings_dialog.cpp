/*
 * Lets the user edit the colour tables through pages whose text stays apart from the tables until
 * Apply. The constructor makes one page for each definition, then the button row. Apply gathers
 * the text of all pages, has it checked as a whole and only then writes to the working tables;
 * reset changes the pages alone. A successful Apply, cancel and reject all end in on_close, which
 * schedules the deletion, so the dialog must be created with new.
 */
#include "dialogs/colour_settings_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/colour_form_check.h"
#include "dialogs/colour_page_definition.h"
#include "dialogs/colour_settings_page.h"
#include "dialogs/palette_popup.h"
#include "text/dialogs.h"

namespace {

// Push buttons inside a QDialog are auto-default unless told otherwise, and the dialog would click
// one of them on Return.
QPushButton *dialog_button(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // Return in a colour entry must press nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

// The Setup is copied, but its labels, dialogs and pickers are references, so those objects must
// outlive the dialog.
ColourSettingsDialog::ColourSettingsDialog(const Setup &setup, QWidget *owner)
    : QDialog(owner),
      _setup(setup)
{
    setWindowTitle(QStringLiteral("色指定"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(680, 560);
    resize(720, 640);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    auto *explanation = new QLabel(
        QStringLiteral("シンタックスカラーを個別に指定できます。HEXコードまたはカラーマップから選択してください。"), this);
    column->addWidget(explanation, 0, Qt::AlignLeft);
    column->addSpacing(4);

    auto *note = new QLabel(
        QStringLiteral("※ 設定値は現在のセッションに反映されます。保存・読み込み機能は将来追加可能な構造です。"), this);
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    note->setPalette(grey);
    column->addWidget(note, 0, Qt::AlignLeft);
    // The note's space below and the notebook's above.
    column->addSpacing(8 + 8);

    _notebook = new QTabWidget(this);
    // This is the only item with a stretch factor, so the notebook takes up the extra height when
    // the window grows.
    column->addWidget(_notebook, 1);
    column->addSpacing(8);
    for (const ColourPageDefinition &definition : ColourPageDefinition::all())
        build_color_page(definition);
    _notebook->setCurrentIndex(0);

    column->addWidget(build_button_row());
}

void ColourSettingsDialog::build_color_page(const ColourPageDefinition &definition)
{
    const ColourTable &table = _setup.working.of(definition.table);
    const QHash<QString, QString> labels = _setup.labels.value(ColourPageDefinition::label_group(definition.title));
    auto *page = new ColourSettingsPage(definition, table, labels, _setup.pickers, this);
    // addTab makes the notebook the owner of the page; _pages keeps plain pointers in tab order.
    _notebook->addTab(page, definition.title);
    _pages << page;
}

QWidget *ColourSettingsDialog::build_button_row()
{
    auto *row = new QWidget(this);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    _reset_button = dialog_button(QStringLiteral("初期値に戻す"), row);
    _apply_button = dialog_button(QStringLiteral("適用"), row);
    _cancel_button = dialog_button(QStringLiteral("キャンセル"), row);
    buttons->addWidget(_reset_button);
    // The stretch holds reset at the left edge and moves the other two buttons to the right.
    buttons->addStretch(1);
    buttons->addWidget(_apply_button);
    buttons->addSpacing(6);
    buttons->addWidget(_cancel_button);
    connect(_reset_button, &QPushButton::clicked, this, &ColourSettingsDialog::reset_to_defaults);
    connect(_apply_button, &QPushButton::clicked, this, &ColourSettingsDialog::apply_all);
    connect(_cancel_button, &QPushButton::clicked, this, &ColourSettingsDialog::on_close);
    return row;
}

void ColourSettingsDialog::apply_all()
{
    QVector<ColourFormCheck::Page> typed;
    for (const ColourSettingsPage *page : _pages)
        typed << page->typed();
    const ColourFormCheck::Result result = ColourFormCheck::check(typed, _setup.labels);
    if (!result.ok()) {
        // Returning without closing keeps the typed text on the pages, so the user can correct the
        // named entries and apply again.
        _setup.dialogs.show_error(this, ColourFormCheck::error_title(),
                                  ColourFormCheck::error_text(result.invalid_lines));
        return;
    }
    // One index serves both lists because typed was filled in page order and check returns one
    // list per page. The dark and light pages of a kind write to the same table, told apart by
    // definition.theme.
    for (int i = 0; i < _pages.size(); ++i) {
        const ColourPageDefinition &definition = _pages[i]->definition();
        ColourTable &table = _setup.working.of(definition.table);
        for (const auto &[key, value] : result.values[i])
            table.set(definition.theme, key, value);
    }
    // Comes after the last write, so a directly connected slot already reads the new colours, and
    // before closed().
    Q_EMIT applied();
    on_close();
}

void ColourSettingsDialog::on_close()
{
    // deleteLater leaves the dialog alive for a while, so a second request can still arrive. The
    // flag is set before closed() is emitted, so a slot that calls back in returns here and the
    // signal goes out once.
    if (_closing)
        return;
    _closing = true;
    Q_EMIT closed();
    // Top-level windows of their own: hiding the dialog leaves them up.
    for (PalettePopup *popup : findChildren<PalettePopup *>(QString(), Qt::FindDirectChildrenOnly))
        popup->close();
    // Names the base version because the override calls on_close, which would return at the flag
    // and leave the dialog open.
    QDialog::reject();
    // Deletion waits for the event loop, since a button's click handler may still be running
    // inside this dialog.
    deleteLater();
}

void ColourSettingsDialog::reject()
{
    on_close();
}

void ColourSettingsDialog::reset_to_defaults()
{
    // The working tables keep their colours, so a reset can still be cancelled and takes effect
    // only through Apply.
    for (ColourSettingsPage *page : _pages)
        page->fill_from(_setup.defaults.of(page->definition().table));
}
