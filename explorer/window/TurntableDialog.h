#pragma once

#include "explorer/window/VideoRows.h"

#include <QDialog>

#include <memory>
#include <optional>

class QSpinBox;

// What "Save turntable" asks for: the number of frames of the one turn,
// their size in pixels and the camera's tilt above the xy plane (none: the
// view as shown, turned).
struct TurntableChoice {
    int frames = 36;
    int size = 800;
    std::optional<double> tilt;
    VideoChoice video;
};

class TurntableDialog : public QDialog {
    Q_OBJECT
public:
    TurntableDialog(const TurntableChoice& start, QWidget* parent = nullptr);
    TurntableChoice choice() const;

private:
    QSpinBox* frames_;
    QSpinBox* size_;
    QSpinBox* tilt_;
    std::unique_ptr<VideoRows> video_;
};
