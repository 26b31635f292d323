#pragma once

#include "explorer/pictures/PictureLabels.h"
#include "explorer/render/OrbitFrame.h"
#include "explorer/render/Projection.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace explorer {

// The slice's square drawn into a 3D view, translucent.
struct SliceSquare {
    Plane plane = Plane::XZ;
    double offset = 0;
};

// A 3D frame as a picture: the frame's pixels with an axis triad, a caption
// naming the orbital and the view, the scale bar and the colour key.
// Where a 3D picture's labels lie: its caption, triad, scale bar and key.
std::vector<QRectF> orbitLabelAreas(const Labels& labels, const OrbitFrame& frame);

void drawOrbitPicture(const OrbitFrame& frame, const PictureOptions& options, const std::optional<SliceSquare>& square,
                      QImage& picture);
QImage orbitPicture(const OrbitFrame& frame, const PictureOptions& options,
                    const std::optional<SliceSquare>& square = std::nullopt);

// The boxes of the axis triad's names x, y and z for a triad of arms length
// long from origin, names of the given size, gap beyond an arm's tip: never
// on top of one another.
std::array<QRectF, 3> triadNamePlaces(const OrbitCamera& camera, const QPointF& origin, double length, const QSizeF& name,
                                      double gap);

// "Cloud of 3d_xy, ...": the picture in words.
QString orbitDescription(const OrbitSettings& settings);

} // namespace explorer
