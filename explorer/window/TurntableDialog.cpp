#include "explorer/window/TurntableDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

// The tilt box's lowest value stands for "as shown".
constexpr int kAsShown = -91;

} // namespace

TurntableDialog::TurntableDialog(const TurntableChoice& start, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Save turntable"));
    frames_ = new QSpinBox;
    frames_->setRange(2, 3600);
    frames_->setValue(start.frames);
    frames_->setToolTip(tr("Pictures in one full turn about z: 36 turns 10\u00b0 a frame"));
    size_ = new QSpinBox;
    size_->setRange(16, 4096);
    size_->setSuffix(tr(" pixels"));
    size_->setValue(start.size);
    size_->setToolTip(tr("The width and height of each picture"));
    tilt_ = new QSpinBox;
    tilt_->setRange(kAsShown, 90);
    tilt_->setSuffix(tr("\u00b0"));
    tilt_->setSpecialValueText(tr("As shown"));
    tilt_->setValue(start.tilt ? int(*start.tilt) : kAsShown);
    tilt_->setToolTip(tr("How far the camera looks down on the xy plane; As shown turns the view you see"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Frames"), frames_);
    form->addRow(tr("&Size"), size_);
    form->addRow(tr("&Tilt"), tilt_);
    video_ = std::make_unique<VideoRows>(form, start.video);
    form->addRow(buttons);
}

TurntableChoice TurntableDialog::choice() const
{
    TurntableChoice c;
    c.frames = frames_->value();
    c.size = size_->value();
    if (tilt_->value() != kAsShown)
        c.tilt = tilt_->value();
    c.video = video_->choice();
    return c;
}
