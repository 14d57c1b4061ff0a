/*
 * Lays out the search-and-replace window and turns what the user does in it into signals; no
 * searching or replacing happens here. The constructor builds three rows with small local helpers
 * and add_button(), then connects the controls to the requests. Several controls share a request,
 * so Return in an entry and its matching button are indistinguishable to a receiver. Closing works
 * the same way: the button, Escape and closeEvent() all end in close_requested().
 */
#include "search/search_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "search/text_widths.h"

namespace {

// Sets the entries' minimum width; longer text can still be typed.
constexpr int kEntryCharacters = 30;
constexpr int kSide = 10;  // space left and right of every row

}  // namespace

SearchWindow::SearchWindow(QWidget *owner)
    : QWidget(owner, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("検索・置換"));
    resize(560, 120);
    setMinimumSize(480, 120);

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Starts a row with `above` pixels over it and the left side space already in it. Each row
    // adds its own right side space once its widgets are in.
    const auto add_row = [rows](int above) {
        rows->addSpacing(above);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addSpacing(kSide);
        rows->addLayout(row);
        return row;
    };
    // The stretch factor of 1 lets the entry take the extra width when the window grows, while the
    // label and tick box keep theirs.
    const auto add_entry = [this](QHBoxLayout *row) {
        auto *entry = new QLineEdit(this);
        entry->setMinimumWidth(text_widths::entry(*entry, kEntryCharacters));
        row->addWidget(entry, 1);
        row->addSpacing(10);
        return entry;
    };

    QHBoxLayout *first = add_row(8);
    first->addWidget(new QLabel(QStringLiteral("検索:"), this));
    first->addSpacing(5);
    _search_entry = add_entry(first);
    _case_box = new QCheckBox(QStringLiteral("大小区別"), this);
    first->addWidget(_case_box);
    first->addSpacing(5 + kSide);

    QHBoxLayout *second = add_row(4);
    second->addWidget(new QLabel(QStringLiteral("置換:"), this));
    second->addSpacing(5);
    _replace_entry = add_entry(second);
    second->addSpacing(kSide);

    QHBoxLayout *third = add_row(8);
    // The right space of one button and the left space of the next add up: 5 after 全置換 and 10
    // before ⇧ set the arrows 15 pixels apart from the rest.
    const auto place = [third](QPushButton *button, int left, int right) {
        third->addSpacing(left);
        third->addWidget(button);
        third->addSpacing(right);
    };
    // The buttons are created from left to right, and Qt's default tab order follows the order of
    // creation.
    place(_search_button = add_button(QStringLiteral("検索"), 8), 0, 5);
    place(_replace_button = add_button(QStringLiteral("置換"), 8), 0, 5);
    place(_replace_all_button = add_button(QStringLiteral("全置換"), 8), 0, 5);
    place(_previous_button = add_button(QStringLiteral("⇧"), 3), 10, 3);
    place(_next_button = add_button(QStringLiteral("⇩"), 3), 0, 5);
    // Takes up the spare width, which holds 閉じる at the right edge.
    third->addStretch(1);
    place(_close_button = add_button(QStringLiteral("閉じる"), 8), 0, kSide);
    rows->addSpacing(8);
    // Height beyond the rows' own stays below them.
    rows->addStretch(1);

    connect(_search_entry, &QLineEdit::returnPressed, this, &SearchWindow::search_requested);
    connect(_replace_entry, &QLineEdit::returnPressed, this, &SearchWindow::replace_requested);
    // The box's new state travels on as the signal's argument.
    connect(_case_box, &QCheckBox::toggled, this, &SearchWindow::case_sensitivity_changed);
    connect(_search_button, &QPushButton::clicked, this, &SearchWindow::search_requested);
    connect(_replace_button, &QPushButton::clicked, this, &SearchWindow::replace_requested);
    connect(_replace_all_button, &QPushButton::clicked, this, &SearchWindow::replace_all_requested);
    connect(_previous_button, &QPushButton::clicked, this, &SearchWindow::previous_requested);
    connect(_next_button, &QPushButton::clicked, this, &SearchWindow::next_requested);
    // Goes straight to the signal; calling close() would only reach it by way of closeEvent().
    connect(_close_button, &QPushButton::clicked, this, &SearchWindow::close_requested);

    _search_entry->setFocus();
}

QString SearchWindow::search_text() const
{
    return _search_entry->text();
}

QString SearchWindow::replace_text() const
{
    return _replace_entry->text();
}

QPushButton *SearchWindow::add_button(const QString &label, int characters)
{
    auto *button = new QPushButton(label, this);
    button->setAutoDefault(false);
    // The width comes from the character count and not from the label, so 検索 and 全置換, both given
    // 8, are equally wide.
    button->setFixedWidth(text_widths::button(*button, characters));
    return button;
}

void SearchWindow::closeEvent(QCloseEvent *event)
{
    // The editor closes the window, clearing its own state first.
    event->ignore();
    // Emitted last, because a receiver may destroy the window: the event is settled by then and no
    // member is used afterwards.
    Q_EMIT close_requested();
}

void SearchWindow::keyPressEvent(QKeyEvent *event)
{
    // Key presses that the focused child leaves unhandled come up to here, so Escape also works
    // from within the entries. With a modifier held it is passed on like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Q_EMIT close_requested();
        return;
    }
    QWidget::keyPressEvent(event);
}
