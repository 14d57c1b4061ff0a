/*
 * Builds the go-to-line window and joins Return and the button to the one jump_requested() signal;
 * entry_text() then gives what was typed.
 */
#include "search/goto_line_window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "search/text_widths.h"

GotoLineWindow::GotoLineWindow(QWidget *owner)
    : QWidget(owner, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("指定行へジャンプ"));
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the window together with its entry and button, so pointers from entry() and
    // jump_button() end with it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(300, 80);

    auto *column = new QVBoxLayout(this);
    // No side margins here: the row brings its own side spacing.
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row);
    column->addStretch(1);

    _entry = new QLineEdit(this);
    // Ten characters is the visible width, not a limit on what can be typed.
    _entry->setFixedWidth(text_widths::entry(*_entry, 10));
    _jump_button = new QPushButton(QStringLiteral("ジャンプ"), this);
    _jump_button->setAutoDefault(false);
    row->addSpacing(10);
    row->addWidget(new QLabel(QStringLiteral("行番号:"), this));
    row->addSpacing(5 + 5);
    row->addWidget(_entry);
    row->addSpacing(5 + 5);
    row->addWidget(_jump_button);
    row->addSpacing(5);
    row->addStretch(1);

    connect(_entry, &QLineEdit::returnPressed, this, &GotoLineWindow::jump_requested);
    connect(_jump_button, &QPushButton::clicked, this, &GotoLineWindow::jump_requested);

    _entry->setFocus();
}

QString GotoLineWindow::entry_text() const
{
    // The text is returned as typed, with no check here that it is a number; it may be empty.
    return _entry->text();
}
