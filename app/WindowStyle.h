#pragma once

#include <QProxyStyle>

// The toolkit's Fusion look, except that standard icons are read from their
// files only when first drawn. A menu bar asks for its overflow button's icon
// as it is made, and this window's menu bar never overflows: decoding those
// pictures would load the image readers before the window first shows.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
