#include "editing/input_prompt.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int kEntryColumns = 20;

// `widget` centred in a row, with `side` pixels left and right of it and
// `above_below` pixels above and below.
void add_padded(QVBoxLayout *column, QWidget *widget, int side, int above_below)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    row->addSpacing(side);
    row->addWidget(widget);
    row->addSpacing(side);
    row->addStretch(1);
    column->addSpacing(above_below);
    column->addLayout(row);
    column->addSpacing(above_below);
}

}  // namespace

InputPrompt::InputPrompt(const QString &message, QWidget *owner)
    : QDialog(owner),
      _label(new QLabel(message, this)),
      _entry(new QLineEdit(this)),
      _ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("入力"));
    // The entry's width in average characters: Qt's own hint is 17 'x'
    // wide, the rest of it is frame and margins.
    const QFontMetrics metrics(_entry->font());
    _entry->setFixedWidth(_entry->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'))
                          + kEntryColumns * metrics.averageCharWidth());
    // Qt's entry cuts a longer text at 32,767 characters without a word: a
    // pasted prefix would reach the lines cut short.
    _entry->setMaxLength(std::numeric_limits<int>::max());
    // Return in the entry confirms by itself: no button may fire as the
    // dialog's default a second time.
    _ok->setAutoDefault(false);
    _ok->setDefault(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);  // the natural size of the contents
    add_padded(column, _label, 10, 5);
    add_padded(column, _entry, 10, 5);
    add_padded(column, _ok, 0, 5);

    connect(_entry, &QLineEdit::returnPressed, this, &InputPrompt::on_submit);
    connect(_ok, &QPushButton::clicked, this, &InputPrompt::on_submit);
}

QString InputPrompt::ask()
{
    _entry->setFocus();
    return exec() == QDialog::Accepted ? _answer : QString();
}

void InputPrompt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The question takes the keyboard at once, whatever the window manager
    // (or none) does with new windows.
    activateWindow();
}

void InputPrompt::on_submit()
{
    if (_submitted)
        return;
    _submitted = true;
    _answer = _entry->text();
    Q_EMIT confirmed(_answer);
    accept();
}
