#pragma once

#include "explorer/model/SliceSettings.h"
#include "explorer/render/SliceRenderer.h"
#include "explorer/window/PictureView.h"

#include <QImage>

// The explorer's slice through the orbital, with the point under the
// pointer read out.
class SliceView : public PictureView {
    Q_OBJECT
public:
    explicit SliceView(QWidget* parent = nullptr);

    void setSettings(const explorer::SliceSettings& settings);
    const explorer::SliceSettings& settings() const { return settings_; }
    // The picture as shown, or drawn anew at scale times its size.
    QImage picture(int scale = 1);
    double extent() const { return renderer_.extent(); }

signals:
    // The point under the pointer, or none (inside false) off the picture.
    void pointed(bool inside, double x, double y, double z);

protected:
    void redraw() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    explorer::SliceSettings settings_;
    explorer::SliceRenderer renderer_;
};
