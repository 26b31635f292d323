#pragma once

#include "explorer/pictures/PictureLabels.h"

#include <QImage>
#include <QWidget>

// What the explorer's two central views share: the picture as large as the
// widget allows, square and centred on black, drawn at the widget's size in
// device pixels; its labels' size; the menu on a right click.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setTextScale(double scale);
    // The square the picture fills, in the widget's coordinates, and its
    // side in device pixels.
    QRectF pictureRect() const;
    int pictureSize() const;

signals:
    void menuRequested(const QPoint& globalPosition);

protected:
    // Picture coordinates of a point of the widget: -1 .. 1 across the
    // square, y up.
    QPointF toPicture(const QPointF& at) const;
    // The labels' size changed: the picture is drawn again.
    virtual void redraw() = 0;

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    explorer::PictureOptions options_;
    QImage picture_; // at the device's pixel ratio
};
