#pragma once

#include "explorer/model/Moment.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <array>
#include <vector>

namespace explorer {

// What a superposition's charts need once, whatever the time: the radii
// sampled, the radial probability averaged over time, the scale that holds
// it at every time, and the dipole over one period of the slowest beat.
struct MotionCurves {
    double radiusEnd = 0;         // bohr, where the radial chart ends
    std::vector<double> radii;    // bohr
    std::vector<double> meanP;    // per bohr, averaged over time
    double peakP = 0;             // the largest P(r, t) seen
    double spanFs = 0;            // the dipole chart's time axis
    std::vector<std::array<double, 3>> dipole; // bohr, at spanFs k / (size - 1)
    double dipoleMax = 0;         // the largest |<x>|, |<y>| or |<z>|
    // What stays of each chart while the clock runs, drawn at one size.
    struct Background {
        QSize size;
        double pixelRatio = 0, textScale = 0;
        QImage image;
    };
    mutable Background backgrounds[2]; // radial, dipole
};
MotionCurves motionCurves(const hydrogen::Superposition& superposition, int samples = 240);

// The radial probability P(r, t) = r^2 of |Psi|^2 over the angles, at the
// moment's time, against r in a0, with the time average dashed beneath.
QImage radialMotionChart(const MotionCurves& curves, const Moment& moment, QSize size, double pixelRatio = 1,
                         double textScale = 1);
// <x>, <y> and <z> over one beat, in the triad's colours, with the present
// time marked by a line and dots.
QImage dipoleChart(const MotionCurves& curves, const Moment& moment, QSize size, double pixelRatio = 1, double textScale = 1);

// Where the charts put a radius and a probability, and a time and a dipole.
QPointF radialMotionChartPoint(const MotionCurves& curves, QSize size, double textScale, double radius, double probability);
QPointF dipoleChartPoint(const MotionCurves& curves, QSize size, double textScale, double timeFs, double dipoleBohr);
// The colour of the dipole chart's curve and dot for axis 0, 1 or 2.
QColor dipoleAxisColour(int axis);

} // namespace explorer
