#pragma once

#include "explorer/model/SliceSettings.h"
#include "explorer/pictures/PictureLabels.h"
#include "explorer/render/SliceRenderer.h"

#include <QImage>
#include <QString>

namespace explorer {


// The slice at size x size device pixels with its colour key, a scale bar
// in a0 and pm, the axes' names and a caption naming the orbital and plane.
QImage slicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options);
// The same into picture, which keeps its memory when it has the size: a
// fresh picture's first touch of every page costs more than the drawing.
void drawSlicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options,
                      QImage& picture);

// "Slice of 3d_xy in the xz plane, phase coloured": the picture in words.
QString sliceDescription(const SliceSettings& settings);


} // namespace explorer
