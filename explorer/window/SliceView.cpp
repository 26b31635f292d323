#include "explorer/window/SliceView.h"

#include "explorer/pictures/SlicePicture.h"

#include <QMouseEvent>

SliceView::SliceView(QWidget* parent)
    : PictureView(parent)
{
    setMouseTracking(true);
}

void SliceView::setSettings(const explorer::SliceSettings& settings)
{
    settings_ = settings;
    setAccessibleDescription(explorer::sliceDescription(settings));
    redraw();
}

void SliceView::redraw()
{
    const int size = pictureSize();
    if (size < 2)
        return;
    const double ratio = devicePixelRatioF();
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
    return explorer::slicePicture(renderer, settings_, pictureSize() * scale, options);
}

void SliceView::resizeEvent(QResizeEvent*)
{
    redraw();
}

void SliceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (!pictureRect().contains(at)) {
        emit pointed(false, 0, 0, 0);
        return;
    }
    const QPointF uv = toPicture(at);
    const double e = renderer_.extent();
    const explorer::PlaneAxes axes = explorer::axesOf(settings_.plane);
    double p[3];
    p[axes.right] = uv.x() * e;
    p[axes.up] = uv.y() * e;
    p[axes.normal] = settings_.offset;
    emit pointed(true, p[0], p[1], p[2]);
}

void SliceView::leaveEvent(QEvent*)
{
    emit pointed(false, 0, 0, 0);
}
