#pragma once

#include "SliceRenderer.h"
#include "SliceSettings.h"

#include <QImage>
#include <QString>

namespace explorer {

struct PictureOptions {
    bool plain = false;    // the slice alone: no key, scale bar, labels or caption
    double textScale = 1;  // the labels' size against the default font
    double pixelRatio = 1; // device pixels per point of text
};

// The slice at size x size device pixels with its colour key, a scale bar
// in a0 and pm, the axes' names and a caption naming the orbital and plane.
QImage slicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options);
// The same into picture, which keeps its memory when it has the size: a
// fresh picture's first touch of every page costs more than the drawing.
void drawSlicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options,
                      QImage& picture);

// "Slice of 3d_xy in the xz plane, phase coloured": the picture in words.
QString sliceDescription(const SliceSettings& settings);

// The length of the scale bar for a picture of half-width extent: 1, 2 or 5
// times a power of ten, near 0.4 of the extent.
double scaleBarLength(double extent);

// The file name that --render and the save dialog offer:
// n5-l3-m-2-slice-xz.png, with -complex for the complex form.
QString sliceFileName(const SliceSettings& settings);

} // namespace explorer
