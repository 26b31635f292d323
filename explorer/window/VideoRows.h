#pragma once

#include "explorer/video/VideoWriter.h"

#include <QCoreApplication>

#include <optional>

class QComboBox;
class QFormLayout;
class QSpinBox;

// What the save dialogs ask of a video beside the pictures: its format, or
// none, and its frames per second.
struct VideoChoice {
    std::optional<explorer::VideoFormat> format;
    int framesPerSecond = explorer::kDefaultFramesPerSecond;
};

// The two rows that ask it, in a dialog's form.
class VideoRows {
    Q_DECLARE_TR_FUNCTIONS(VideoRows)
public:
    VideoRows(QFormLayout* form, const VideoChoice& start);
    VideoChoice choice() const;

private:
    QComboBox* format_;
    QSpinBox* rate_;
};
