#pragma once

#include <QProxyStyle>

// The menu bar's look, without Qt's keyboard navigation on a lone Alt:
// tapping Alt (which happens when switching input methods or windows) would
// silently take the keyboard from the text area, so that what the user types
// next is lost and Return opens a menu. The menus are reached by the mouse
// and by the keys their entries show.
class MenuBarStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returned = nullptr) const override;
};
