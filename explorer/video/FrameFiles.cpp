#include "explorer/video/FrameFiles.h"

#include "canvas/SavedFile.h"

#include <QDir>
#include <QFile>

namespace explorer {

FrameFiles::FrameFiles(Choice choice)
    : choice_(std::move(choice))
    , video_(choice_.videoPath.isEmpty() ? QString() : QDir(choice_.folder).filePath(choice_.videoPath))
{
}

FrameFiles::~FrameFiles()
{
    if (!finished_)
        takeBack();
}

void FrameFiles::takeBack()
{
    for (const QString& path : pictures_)
        QFile::remove(path);
    pictures_.clear();
    writer_.reset(); // an unfinished video removes its own file
}

bool FrameFiles::keep(const QImage& picture, const std::string& fileName, QString* failedPath, QString* reason)
{
    if (choice_.pictures) {
        const QString path = QDir(choice_.folder).filePath(QString::fromStdString(fileName));
        if (!files::savePng(picture, path, reason)) {
            *failedPath = path;
            takeBack();
            return false;
        }
        pictures_ << path;
    }
    if (video_.isEmpty())
        return true;
    std::string why;
    if (!writer_) {
        const auto format = videoFormatOf(video_.toStdString());
        writer_ = format ? VideoWriter::open(video_.toStdString(), *format, picture.width(), picture.height(),
                                             choice_.framesPerSecond, &why)
                         : nullptr;
        if (!format)
            why = "a video's name ends in .mp4 or .webm";
    }
    if (writer_) {
        const QImage frame = picture.convertToFormat(QImage::Format_RGB32);
        if (writer_->add({ reinterpret_cast<const std::uint32_t*>(frame.constBits()), frame.width(), frame.height(),
                           frame.bytesPerLine() / 4 },
                         &why))
            return true;
    }
    *failedPath = video_;
    *reason = QString::fromStdString(why);
    takeBack();
    return false;
}

bool FrameFiles::finish(QString* failedPath, QString* reason)
{
    if (writer_) {
        std::string why;
        if (!writer_->finish(&why)) {
            *failedPath = video_;
            *reason = QString::fromStdString(why);
            takeBack();
            return false;
        }
    }
    finished_ = true;
    return true;
}

QStringList FrameFiles::written() const
{
    QStringList all = pictures_;
    if (writer_ && finished_)
        all << video_;
    return all;
}

} // namespace explorer
