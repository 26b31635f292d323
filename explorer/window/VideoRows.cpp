#include "explorer/window/VideoRows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// The format box's entries, in order.
constexpr std::optional<explorer::VideoFormat> kFormats[] = { explorer::VideoFormat::Mp4, explorer::VideoFormat::WebM,
                                                              std::nullopt };

} // namespace

VideoRows::VideoRows(QFormLayout* form, const VideoChoice& start)
{
    format_ = new QComboBox;
    format_->setObjectName(QStringLiteral("videoFormat"));
    format_->addItem(tr("MP4 (H.264)"));
    format_->addItem(tr("WebM (VP9)"));
    format_->addItem(tr("None: the pictures alone"));
    format_->setToolTip(tr("A video of the pictures too, in the same folder: MP4 plays in slides and everywhere, WebM in browsers"));
    for (int i = 0; i < int(std::size(kFormats)); ++i)
        if (kFormats[i] == start.format)
            format_->setCurrentIndex(i);
    rate_ = new QSpinBox;
    rate_->setRange(explorer::kMinFramesPerSecond, explorer::kMaxFramesPerSecond);
    rate_->setValue(start.framesPerSecond);
    rate_->setSuffix(tr(" per second"));
    rate_->setToolTip(tr("How fast the video plays its pictures"));
    QObject::connect(format_, &QComboBox::currentIndexChanged, rate_, [this] { rate_->setEnabled(choice().format.has_value()); });
    rate_->setEnabled(start.format.has_value());
    form->addRow(tr("&Video"), format_);
    form->addRow(tr("&Frame rate"), rate_);
}

VideoChoice VideoRows::choice() const
{
    return { kFormats[std::max(0, format_->currentIndex())], rate_->value() };
}
