#pragma once

#include "explorer/window/VideoRows.h"

#include <QDialog>

#include <memory>
#include <optional>

class QDoubleSpinBox;
class QSpinBox;

// What "Save animation" asks for: the number of frames, the span they cover
// (none: one period of the slowest beat), their size in pixels and the video
// beside them.
struct AnimationChoice {
    int frames = 48;
    std::optional<double> spanFs;
    int size = 800;
    VideoChoice video;
};

class AnimationDialog : public QDialog {
    Q_OBJECT
public:
    // beatFs: the slowest beat's period, 0 when the terms do not beat and
    // the span must be given.
    AnimationDialog(const AnimationChoice& start, double beatFs, QWidget* parent = nullptr);
    AnimationChoice choice() const;

private:
    QSpinBox* frames_;
    QDoubleSpinBox* span_;
    QSpinBox* size_;
    std::unique_ptr<VideoRows> video_;
};
