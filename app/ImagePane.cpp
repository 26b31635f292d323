#include "ImagePane.h"

#include <QPainter>

TImage::TImage(int width, int height, QWidget* parent)
    : QWidget(parent)
    , Picture(width, height)
{
    setFixedSize(width, height);
    Picture.onChanged = [this] { update(); };
}

void TImage::paintEvent(QPaintEvent*)
{
    if (Picture.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Picture.image());
}
