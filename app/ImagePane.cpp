#include "app/ImagePane.h"

#include <QPainter>

TImage::TImage(int width, int height, QWidget* parent)
    : QWidget(parent)
    , Picture(width, height)
{
    setFixedSize(width, height);
    // The pane paints each of its pixels itself, so the window skips the
    // background underneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Picture.onChanged = [this] { update(); };
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = Picture.isEmpty() ? QImage() : Picture.image();
    if (image.width() < width() || image.height() < height())
        painter.fillRect(rect(), palette().window()); // the window's background, as an empty pane shows
    if (!image.isNull())
        painter.drawImage(0, 0, image);
}
