#include "explorer/window/SliceView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

SliceView::SliceView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SliceView::setSettings(const explorer::SliceSettings& settings)
{
    settings_ = settings;
    setAccessibleDescription(explorer::sliceDescription(settings));
    redraw();
}

void SliceView::setTextScale(double scale)
{
    options_.textScale = scale;
    redraw();
}

QRectF SliceView::pictureRect() const
{
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void SliceView::redraw()
{
    const double ratio = devicePixelRatioF();
    const int size = int(std::lround(pictureRect().width() * ratio));
    if (size < 2)
        return;
    options_.pixelRatio = ratio;
    picture_.setDevicePixelRatio(1);
    explorer::drawSlicePicture(renderer_, settings_, size, options_, picture_);
    picture_.setDevicePixelRatio(ratio);
    update();
}

QImage SliceView::picture(int scale)
{
    if (scale <= 1) {
        QImage copy = picture_.copy();
        copy.setDevicePixelRatio(1);
        return copy;
    }
    explorer::SliceRenderer renderer;
    explorer::PictureOptions options = options_;
    options.pixelRatio *= scale;
    const int size = int(std::lround(pictureRect().width() * devicePixelRatioF())) * scale;
    return explorer::slicePicture(renderer, settings_, size, options);
}

void SliceView::paintEvent(QPaintEvent*)
{
    // Black beside the square, the picture in it.
    QPainter painter(this);
    const QRectF square = pictureRect();
    painter.fillRect(QRectF(0, 0, square.left(), height()), Qt::black);
    painter.fillRect(QRectF(square.right(), 0, width() - square.right(), height()), Qt::black);
    painter.fillRect(QRectF(square.left(), 0, square.width(), square.top()), Qt::black);
    painter.fillRect(QRectF(square.left(), square.bottom(), square.width(), height() - square.bottom()), Qt::black);
    painter.drawImage(square.topLeft(), picture_);
}

void SliceView::resizeEvent(QResizeEvent*)
{
    redraw();
}

void SliceView::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF square = pictureRect();
    const QPointF at = event->position();
    if (!square.contains(at)) {
        emit pointed(false, 0, 0, 0);
        return;
    }
    const double e = renderer_.extent();
    const double u = ((at.x() - square.left()) / square.width() * 2 - 1) * e;
    const double v = (1 - (at.y() - square.top()) / square.height() * 2) * e;
    const explorer::PlaneAxes axes = explorer::axesOf(settings_.plane);
    double p[3];
    p[axes.right] = u;
    p[axes.up] = v;
    p[axes.normal] = settings_.offset;
    emit pointed(true, p[0], p[1], p[2]);
}

void SliceView::leaveEvent(QEvent*)
{
    emit pointed(false, 0, 0, 0);
}

void SliceView::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
}
