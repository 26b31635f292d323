#pragma once

#include "hydrogen/State.h"
#include "hydrogen/StateNumbers.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace explorer {

// The radial probability r^2 R^2 against r in a0, from 0 to the 99.9 %
// radius: the area within the 90 % radius shaded, the radial nodes marked
// on the axis, <r> and the most probable radius drawn as labelled lines.
// Where the chart's words go: its title, and the names of the most probable
// radius (0) and of <r> (1) beside their lines (x), clear of each other,
// of their lines and of the curve; a radius beyond the plot has no name.
struct RadialChartLabels {
    QRectF title;
    QString names[2];
    double lines[2] = { 0, 0 };
    QRectF boxes[2];
};
RadialChartLabels radialChartLabels(const hydrogen::StateNumbers& numbers, QSize size, double textScale = 1);

// numbers in the atom's own unit of length, lengthUnit bohr; the axis in bohr.
QImage radialChart(const hydrogen::State& state, const hydrogen::StateNumbers& numbers, QSize size, double pixelRatio = 1,
                   double textScale = 1, double lengthUnit = 1);

} // namespace explorer
