#pragma once

#include <QLineEdit>

// A colour row's entry: room for 16 characters at its natural size (a
// QLineEdit asks for about 17 wide letters), wider where its cell is.
class ColourEntry : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kCharacters = 16;

    explicit ColourEntry(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
