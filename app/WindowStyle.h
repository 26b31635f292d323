#pragma once

#include <QProxyStyle>

// The program's look: the toolkit's Fusion style with two changes.
// - The selectors are narrow pick-from-list boxes: the stock arrow and margins
//   would cut "(+/-) 3" in the 57-pixel m box, so the arrow gets 16 pixels and
//   the text field the rest. (Set on the boxes one by one, a style would make
//   each box build its pop-up list at once.)
// - Standard icons are read from their files only when first drawn. A menu
//   bar asks for its overflow button's icon as it is made, and this window's
//   menu bar never overflows: decoding those pictures would load the image
//   readers before the window first shows.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The program's look for the whole application: this style and the faces
// its pictures are drawn in. The program and its window tests start alike.
void useProgramLook();
