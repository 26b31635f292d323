#include "app/WindowStyle.h"

#include "app/ComboBox.h"
#include "canvas/Fonts.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands for the base style's icon until it is drawn or measured.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIcon"); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    const QIcon& icon()
    {
        if (!loaded_) {
            loaded_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool loaded_ = false;
    QIcon icon_;
};

} // namespace

WindowStyle::WindowStyle()
    : QProxyStyle(QStringLiteral("Fusion"))
{
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
    if (control == CC_ComboBox && qobject_cast<const TComboBox*>(widget)) {
        constexpr int arrow = 16;
        const QRect r = option->rect;
        if (sub == SC_ComboBoxArrow)
            return QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
        if (sub == SC_ComboBoxEditField)
            return QRect(r.left() + 3, r.top() + 2, r.width() - arrow - 4, r.height() - 4);
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QIcon WindowStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // An option is gone by the time the icon is drawn; the widget only
    // mirrors an icon for right-to-left text, which the application's
    // direction also does.
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new DeferredIcon(baseStyle(), which));
}

void useProgramLook()
{
    QApplication::setStyle(new WindowStyle);
    registerFaces();
}
