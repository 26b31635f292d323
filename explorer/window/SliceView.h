#pragma once

#include "explorer/model/SliceSettings.h"
#include "explorer/pictures/SlicePicture.h"
#include "explorer/render/SliceRenderer.h"

#include <QImage>
#include <QWidget>

// The explorer's central view: the slice as large as the widget allows,
// square and centred, drawn at the widget's size in device pixels.
class SliceView : public QWidget {
    Q_OBJECT
public:
    explicit SliceView(QWidget* parent = nullptr);

    void setSettings(const explorer::SliceSettings& settings);
    void setTextScale(double scale);
    const explorer::SliceSettings& settings() const { return settings_; }
    // The picture as shown, or drawn anew at scale times its size.
    QImage picture(int scale = 1);
    // The square the picture fills, in the widget's coordinates.
    QRectF pictureRect() const;
    double extent() const { return renderer_.extent(); }

signals:
    // The point under the pointer, or none (inside false) off the picture.
    void pointed(bool inside, double x, double y, double z);
    void menuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    explorer::SliceSettings settings_;
    explorer::SliceRenderer renderer_;
    explorer::PictureOptions options_;
    QImage picture_;
    void redraw();
};
