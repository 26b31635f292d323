#pragma once

#include "hydrogen/State.h"
#include "hydrogen/StateNumbers.h"

#include <QImage>

namespace explorer {

// The radial probability r^2 R^2 against r in a0, from 0 to the 99.9 %
// radius: the area within the 90 % radius shaded, the radial nodes marked
// on the axis, <r> and the most probable radius drawn as labelled lines.
QImage radialChart(const hydrogen::State& state, const hydrogen::StateNumbers& numbers, QSize size, double pixelRatio = 1,
                   double textScale = 1);

} // namespace explorer
