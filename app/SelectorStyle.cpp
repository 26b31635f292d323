/*
 * Narrows the arrow of combo boxes and leaves the other controls to the base style.
 */
#include "SelectorStyle.h"

#include <QStyleOptionComplex>

QRect SelectorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                    const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        constexpr int arrow = 16;
        const QRect r = option->rect;
        // QRect::right() is left + width - 1, hence the + 1: in a 57-pixel box the arrow covers 41
        // to 56.
        if (sub == SC_ComboBoxArrow)
            return QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
        if (sub == SC_ComboBoxEditField)
            return QRect(r.left() + 3, r.top() + 2, r.width() - arrow - 4, r.height() - 4);
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}
