#pragma once

#include "explorer/video/VideoWriter.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace explorer {

// Where the frames of an animation or a turntable go: each into its PNG
// file in a folder, one video of them all, or both. They are kept whole or
// not at all: when one frame fails, or the frames end unfinished, every
// file written so far is taken back, since half a beat is no animation.
class FrameFiles {
public:
    struct Choice {
        QString folder;       // where the PNG files go
        bool pictures = true; // PNG files at all
        QString videoPath;    // empty: no video; relative: inside the folder
        int framesPerSecond = kDefaultFramesPerSecond;
    };

    explicit FrameFiles(Choice choice);
    ~FrameFiles(); // takes back what is written unless finish() succeeded
    FrameFiles(const FrameFiles&) = delete;
    FrameFiles& operator=(const FrameFiles&) = delete;

    // The next frame, with the PNG file's name in the folder; false, with
    // the file and the reason, when it cannot be kept.
    bool keep(const QImage& picture, const std::string& fileName, QString* failedPath, QString* reason);
    // Ends the video; false, with the reason, when it cannot.
    bool finish(QString* failedPath, QString* reason);
    // What is written, in order, the video last.
    QStringList written() const;

private:
    void takeBack();

    Choice choice_;
    QString video_; // the video's whole path, or empty
    std::unique_ptr<VideoWriter> writer_;
    QStringList pictures_;
    bool finished_ = false;
};

} // namespace explorer
