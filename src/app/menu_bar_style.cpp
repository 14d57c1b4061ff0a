/*
 * Reports Alt-key menu navigation as off and leaves every other style hint to the base style.
 */
#include "app/menu_bar_style.h"

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returned) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}
