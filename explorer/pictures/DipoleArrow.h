#pragma once

#include "explorer/model/Moment.h"
#include "explorer/model/OrbitCamera.h"

#include <QPainter>
#include <QPointF>

#include <functional>

namespace explorer {

// Where a point (in the atom's own unit of length) lands on a picture.
using ToPixel = std::function<QPointF(const Vector3& point)>;

// The dipole of a superposition: an arrow from the nucleus to <r> at its
// time, over the path <r> takes through one period of the slowest beat.
// Nothing when the dipole stays at the nucleus (1s + 2s, one level).
inline constexpr QRgb kDipoleColour = 0xffffffffu;
void drawDipole(QPainter& painter, const Moment& moment, double lengthUnit, const ToPixel& toPixel, int size);

} // namespace explorer
