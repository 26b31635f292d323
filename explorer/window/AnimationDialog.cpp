#include "explorer/window/AnimationDialog.h"

#include "explorer/pictures/PictureLabels.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

AnimationDialog::AnimationDialog(const AnimationChoice& start, double beatFs, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Save animation"));
    frames_ = new QSpinBox;
    frames_->setObjectName(QStringLiteral("animationFrames"));
    frames_->setRange(2, 3600);
    frames_->setValue(start.frames);
    frames_->setToolTip(tr("Pictures over the span, from the time shown on"));
    span_ = new QDoubleSpinBox;
    span_->setObjectName(QStringLiteral("animationSpan"));
    span_->setDecimals(3);
    span_->setRange(0, 1e9);
    span_->setSuffix(tr(" fs"));
    // Its lowest value stands for one beat, where there is one.
    if (beatFs > 0) {
        span_->setSpecialValueText(tr("One beat (%1)").arg(explorer::timeText(beatFs)));
        span_->setValue(start.spanFs.value_or(0));
    } else {
        span_->setMinimum(0.001);
        span_->setValue(start.spanFs.value_or(10));
    }
    span_->setToolTip(tr("The time the pictures cover, in femtoseconds of the atom's clock"));
    size_ = new QSpinBox;
    size_->setRange(16, 4096);
    size_->setSuffix(tr(" pixels"));
    size_->setValue(start.size);
    size_->setToolTip(tr("The width and height of each picture"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Pictures"), frames_);
    form->addRow(tr("S&pan"), span_);
    form->addRow(tr("&Size"), size_);
    video_ = std::make_unique<VideoRows>(form, start.video);
    form->addRow(buttons);
}

AnimationChoice AnimationDialog::choice() const
{
    AnimationChoice c;
    c.frames = frames_->value();
    if (span_->value() > 0)
        c.spanFs = span_->value();
    c.size = size_->value();
    c.video = video_->choice();
    return c;
}
