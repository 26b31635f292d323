#include "explorer/window/PictureView.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

PictureView::PictureView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setTextScale(double scale)
{
    options_.textScale = scale;
    redraw();
}

QRectF PictureView::pictureRect() const
{
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

int PictureView::pictureSize() const
{
    return int(std::lround(pictureRect().width() * devicePixelRatioF()));
}

QPointF PictureView::toPicture(const QPointF& at) const
{
    const QRectF square = pictureRect();
    return { (at.x() - square.left()) / square.width() * 2 - 1, 1 - (at.y() - square.top()) / square.height() * 2 };
}

void PictureView::paintEvent(QPaintEvent*)
{
    // Black beside the square, the picture in it.
    QPainter painter(this);
    const QRectF square = pictureRect();
    painter.fillRect(QRectF(0, 0, square.left(), height()), Qt::black);
    painter.fillRect(QRectF(square.right(), 0, width() - square.right(), height()), Qt::black);
    painter.fillRect(QRectF(square.left(), 0, square.width(), square.top()), Qt::black);
    painter.fillRect(QRectF(square.left(), square.bottom(), square.width(), height() - square.bottom()), Qt::black);
    if (picture_.isNull())
        painter.fillRect(square, Qt::black);
    else
        painter.drawImage(square.topLeft(), picture_);
}

void PictureView::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
}
