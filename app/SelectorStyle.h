#pragma once

#include <QProxyStyle>

// Narrow pick-from-list boxes: the stock style's wide arrow and margins would
// cut "(+/-) 3" in the 57-pixel m box, so the arrow gets 16 pixels and the
// text field the rest.
class SelectorStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
};
